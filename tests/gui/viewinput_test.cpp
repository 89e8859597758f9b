// The view window as an instrument: drags, the wheel and the keys change the
// panel's fields, and every frame is the pass on the fields as they read.
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/imagecontrol.h"
#include "gui/passrunner.h"
#include "gui/viewwindow.h"
#include "guitest.h"

class TestViewInput : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void DragTurnsTheViewOrTheLight();
    void WheelAndKeysChangeTheFields();
    void WheelZoomsThePicture();
    void HomeUndoAndRedo();
    void MiddleDragAndShiftWheelMoveThePicture();
    void WheelZoomsAboutThePointerAtAnyScale();
    void StepsAreMenuItemsWithTheirKeysFromEitherWindow();

private:
    // The panel's texts of the five fields the view's input changes.
    QString ViewTexts() const;
    // The surface equals the command line's picture of the panel's texts, and
    // Start then changes no pixel of it, in the surface or on the screen.
    void CheckFrameIsStartsPicture(const QString& name);
    // The picture window's texts: x from, x to, y from, y to.
    QString WindowTexts() const;
    // A wheel turn of `eighths` of a degree over the picture's point `at`,
    // its middle unless given; `across` turns a sideways wheel.
    void Wheel(int eighths, Qt::KeyboardModifiers modifiers, QPointF at = {250, 250}, int across = 0);

    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestViewInput::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
}

void TestViewInput::cleanup()
{
    Panel.reset();
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
    Errors.reset();
}

QString TestViewInput::ViewTexts() const
{
    return QStringList{Panel->EditAlfa->text(), Panel->EditBeta->text(), Panel->EditD->text(),
                       Panel->EditAlfaLight->text(), Panel->EditBetaLight->text()}
        .join(QLatin1Char(' '));
}

void TestViewInput::CheckFrameIsStartsPicture(const QString& name)
{
    const QByteArray expected = RenderWithCli(Panel->Texts());
    QVERIFY2(!expected.isEmpty(), qPrintable(name));
    QVERIFY2(SurfaceRgb(Draw3D->Scene) == expected, qPrintable(name + ": frame"));
    QVERIFY2(ScreenShowsSurface(*Draw3D), qPrintable(name + ": screen"));
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY2(SurfaceRgb(Draw3D->Scene) == expected, qPrintable(name + ": after Start"));
    QVERIFY2(ScreenShowsSurface(*Draw3D), qPrintable(name + ": screen after Start"));
}

void TestViewInput::DragTurnsTheViewOrTheLight()
{
    struct Case {
        const char* name;
        QPoint from, to;
        Qt::KeyboardModifiers modifiers;
        const char* texts;  // EditAlfa EditBeta EditD EditAlfaLight EditBetaLight
    };
    const Case cases[] = {
        // 50 pixels right and 20 up: the view turns 18 degrees right and 7.2 down.
        {"view", {100, 300}, {150, 280}, Qt::NoModifier, "12.00 17.80 15 60 30"},
        {"view, across 0", {100, 300}, {200, 300}, Qt::NoModifier, "354.00 25 15 60 30"},
        {"light", {100, 300}, {150, 280}, Qt::ShiftModifier, "30 25 15 78.00 37.20"},
        {"there and back", {100, 300}, {100, 300}, Qt::NoModifier, "30 25 15 60 30"},
    };
    for (const Case& c : cases) {
        cleanup();  // each case starts from a new panel
        init();
        QTest::mousePress(Draw3D->Image, Qt::LeftButton, c.modifiers, c.from);
        // Through a point off the line, so that each drag makes frames.
        QTest::mouseMove(Draw3D->Image, c.from + QPoint(7, 9));
        QTest::mouseMove(Draw3D->Image, c.to);
        QTest::mouseRelease(Draw3D->Image, Qt::LeftButton, c.modifiers, c.to);
        QVERIFY2(ViewTexts() == QLatin1String(c.texts), qPrintable(QStringLiteral("%1: %2").arg(c.name, ViewTexts())));
        QVERIFY2(Panel->Runner->Passes() == 2, c.name);
        CheckFrameIsStartsPicture(QString::fromLatin1(c.name));
    }
}

void TestViewInput::WheelAndKeysChangeTheFields()
{
    struct Case {
        const char* name;
        int wheel;  // eighths of a degree; 0 for a key
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* texts;
    };
    const Case cases[] = {
        {"ctrl wheel up", 120, Qt::Key_unknown, Qt::ControlModifier, "30 25 13.64 60 30"},
        {"ctrl wheel down", -120, Qt::Key_unknown, Qt::ControlModifier, "30 25 16.50 60 30"},
        // A fine wheel or a touchpad sends parts of a notch, and they count.
        {"half a notch", 60, Qt::Key_unknown, Qt::ControlModifier, "30 25 14.30 60 30"},
        {"a notch and a half", 180, Qt::Key_unknown, Qt::ControlModifier, "30 25 13.00 60 30"},
        {"page up", 0, Qt::Key_PageUp, Qt::NoModifier, "30 25 13.64 60 30"},
        {"page down", 0, Qt::Key_PageDown, Qt::NoModifier, "30 25 16.50 60 30"},
        {"right", 0, Qt::Key_Right, Qt::NoModifier, "25.00 25 15 60 30"},
        {"left", 0, Qt::Key_Left, Qt::NoModifier, "35.00 25 15 60 30"},
        {"up", 0, Qt::Key_Up, Qt::NoModifier, "30 20.00 15 60 30"},
        {"down", 0, Qt::Key_Down, Qt::NoModifier, "30 30.00 15 60 30"},
        {"shift right", 0, Qt::Key_Right, Qt::ShiftModifier, "30 25 15 65.00 30"},
        {"shift down", 0, Qt::Key_Down, Qt::ShiftModifier, "30 25 15 60 25.00"},
        // The wheel alone zooms: the angles, the distance and the light stay.
        {"wheel up", 120, Qt::Key_unknown, Qt::NoModifier, "30 25 15 60 30"},
    };
    for (const Case& c : cases) {
        cleanup();  // each case starts from a new panel
        init();
        if (c.wheel != 0) {
            const QPointF at(250, 250);
            Wheel(c.wheel, c.modifiers);
        } else {
            QTest::keyClick(Draw3D, c.key, c.modifiers);
        }
        QVERIFY2(ViewTexts() == QLatin1String(c.texts), qPrintable(QStringLiteral("%1: %2").arg(c.name, ViewTexts())));
        QVERIFY2(Panel->Runner->Passes() == 1, c.name);
        CheckFrameIsStartsPicture(QString::fromLatin1(c.name));
    }
}

QString TestViewInput::WindowTexts() const
{
    return QStringList{Panel->EditX1->text(), Panel->EditX2->text(), Panel->EditY1->text(),
                       Panel->EditY2->text()}.join(' ');
}

void TestViewInput::Wheel(int eighths, Qt::KeyboardModifiers modifiers, QPointF at, int across)
{
    QWheelEvent wheel(at, Draw3D->mapToGlobal(at), QPoint(), QPoint(across, eighths), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    // As the window system sends it: to the picture, passed on to the window.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(Draw3D->Image, &wheel);
}

void TestViewInput::WheelZoomsThePicture()
{
    struct Case { const char* name; int width, height; int wheel; const char* window; };
    const Case cases[] = {
        {"in", 500, 500, 120, "-1.55 1.55 -1.55 1.55"},
        {"out", 500, 500, -120, "-1.87 1.87 -1.87 1.87"},
        // The resize derived y to (-0.42) from the view's shape, so the zoom
        // keeps the centre of what the wide view shows.
        {"in, wide view", 800, 300, 120, "-1.55 1.55 -1.64 -0.48"},
    };
    for (const Case& c : cases) {
        cleanup();  // each case starts from a new panel
        init();
        Draw3D->resize(c.width, c.height);
        QTRY_VERIFY2(Draw3D->Scene.BitmapWidth() == c.width && Draw3D->Scene.BitmapHeight() == c.height, c.name);
        // Over the picture's middle, which the zoom keeps in its place.
        Wheel(c.wheel, Qt::NoModifier, QPointF(c.width / 2.0, c.height / 2.0));
        QVERIFY2(WindowTexts() == QLatin1String(c.window), qPrintable(QStringLiteral("%1: %2").arg(c.name, WindowTexts())));
        QVERIFY2(Panel->Runner->Passes() == 1, c.name);
        const QByteArray expected = RenderWithCli(Panel->Texts(), {QStringLiteral("--size"),
                                                  QStringLiteral("%1x%2").arg(c.width).arg(c.height)});
        QVERIFY2(!expected.isEmpty() && SurfaceRgb(Draw3D->Scene) == expected, c.name);
    }
}

void TestViewInput::HomeUndoAndRedo()
{
    struct Case {
        const char* name;
        const char* steps;  // R L U N: arrows, P: Page Up, W: wheel, D: a drag, S: Start,
                            // H: Home, z: Ctrl+Z, Z: Ctrl+Shift+Z
        const char* texts;  // the five view fields and x from
        bool draws = true;
    };
    const Case cases[] = {
        {"undo an arrow", "Rz", "30 25 15 60 30 -1.7"},
        {"redo it", "RzZ", "25.00 25 15 60 30 -1.7"},
        {"two steps back", "RUzz", "30 25 15 60 30 -1.7"},
        {"a new step forgets the redo", "RzLZ", "35.00 25 15 60 30 -1.7"},
        {"nothing to undo", "z", "30 25 15 60 30 -1.7", false},
        {"a drag is one step", "RDz", "25.00 25 15 60 30 -1.7"},
        {"a zoom is one step", "WRz", "30 25 15 60 30 -1.55"},
        {"home", "RUPWH", "30 25 15 60 30 -1.7"},
        {"home to the last Start", "RSLH", "25.00 25 15 60 30 -1.7"},
        {"home is a step", "RHz", "25.00 25 15 60 30 -1.7"},
        // Five steps up from 25 would look along the vertical axis at 0.
        {"up steps over 0", "UUUUU", "30 -5.00 15 60 30 -1.7"},
        {"and back over it", "UUUUUN", "30 5.00 15 60 30 -1.7"},
    };
    for (const Case& c : cases) {
        cleanup();  // each case starts from a new panel
        init();
        for (const char* step = c.steps; *step != 0; ++step) {
            switch (*step) {
            case 'R': QTest::keyClick(Draw3D, Qt::Key_Right); break;
            case 'L': QTest::keyClick(Draw3D, Qt::Key_Left); break;
            case 'U': QTest::keyClick(Draw3D, Qt::Key_Up); break;
            case 'N': QTest::keyClick(Draw3D, Qt::Key_Down); break;
            case 'P': QTest::keyClick(Draw3D, Qt::Key_PageUp); break;
            case 'W': Wheel(120, Qt::NoModifier); break;
            case 'S': QTest::mouseClick(Panel->Start_Button, Qt::LeftButton); break;
            case 'H': QTest::keyClick(Draw3D, Qt::Key_Home); break;
            case 'z': QTest::keyClick(Draw3D, Qt::Key_Z, Qt::ControlModifier); break;
            case 'Z': QTest::keyClick(Draw3D, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); break;
            case 'D':
                // Through a point off the line: two frames, one step.
                QTest::mousePress(Draw3D->Image, Qt::LeftButton, {}, {100, 300});
                QTest::mouseMove(Draw3D->Image, {120, 320});
                QTest::mouseMove(Draw3D->Image, {150, 300});
                QTest::mouseRelease(Draw3D->Image, Qt::LeftButton, {}, {150, 300});
                break;
            }
        }
        const QString texts = ViewTexts() + ' ' + Panel->EditX1->text();
        QVERIFY2(texts == QLatin1String(c.texts), qPrintable(QStringLiteral("%1: %2").arg(c.name, texts)));
        QVERIFY2((Panel->Runner->Passes() > 0) == c.draws, c.name);
        if (c.draws)
            CheckFrameIsStartsPicture(QString::fromLatin1(c.name));
    }
}

void TestViewInput::MiddleDragAndShiftWheelMoveThePicture()
{
    // A pixel of the 3.4 wide window over 500 pixels is 0.0068, so the
    // window texts take three decimals, y to (derived from the view's shape) too.
    struct Case {
        const char* name;
        std::function<void()> move;
        const char* window;
    } const cases[] = {
        {"middle drag right",
         [] {
             QTest::mousePress(Draw3D->Image, Qt::MiddleButton, {}, {200, 250});
             QTest::mouseMove(Draw3D->Image, {230, 250});
             QTest::mouseMove(Draw3D->Image, {250, 250});
             QTest::mouseRelease(Draw3D->Image, Qt::MiddleButton, {}, {250, 250});
         },
         "-2.040 1.360 -1.700 1.700"},
        {"middle drag up",
         [] {
             QTest::mousePress(Draw3D->Image, Qt::MiddleButton, {}, {250, 300});
             QTest::mouseRelease(Draw3D->Image, Qt::MiddleButton, {}, {250, 250});
         },
         "-1.700 1.700 -2.040 1.360"},
        {"shift wheel up", [this] { Wheel(120, Qt::ShiftModifier); }, "-1.700 1.700 -1.360 2.040"},
        {"sideways wheel", [this] { Wheel(0, Qt::NoModifier, {250, 250}, -120); }, "-1.360 2.040 -1.700 1.700"},
    };
    for (const Case& c : cases) {
        cleanup();  // each case starts from a new panel
        init();
        c.move();
        QVERIFY2(WindowTexts() == QLatin1String(c.window), qPrintable(QStringLiteral("%1: %2").arg(c.name, WindowTexts())));
        // The angles, the distance and the light stay.
        QVERIFY2(ViewTexts() == QLatin1String("30 25 15 60 30"), c.name);
        CheckFrameIsStartsPicture(QString::fromLatin1(c.name));
        // A whole move is one step back.
        QTest::keyClick(Draw3D, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(WindowTexts() == QLatin1String("-1.7 1.7 -1.7 1.70"), qPrintable(QStringLiteral("%1 undone: %2").arg(c.name, WindowTexts())));
    }
}

void TestViewInput::WheelZoomsAboutThePointerAtAnyScale()
{
    struct Case { const char* name; QPointF at; int notches; const char* window; };  // window: nullptr, see below
    const Case cases[] = {
        // The point under the pointer stays: the top-left corner (-1.7, 1.7).
        {"top-left corner", {0, 0}, 1, "-1.70 1.39 -1.39 1.70"},
        {"bottom-right corner", {500, 500}, 1, "-1.39 1.70 -1.70 1.39"},
        // Far past where two decimals stop at 0.05: 3.4 / 1.1^60 is 0.01117,
        // each notch rounded to a hundredth of the window's width, which
        // sixty roundings may take a few per cent from.
        {"sixty notches", {250, 250}, 60, nullptr},
    };
    for (const Case& c : cases) {
        cleanup();  // each case starts from a new panel
        init();
        for (int notch = 0; notch < c.notches; ++notch)
            Wheel(120, Qt::NoModifier, c.at);
        if (c.window != nullptr) {
            QVERIFY2(WindowTexts() == QLatin1String(c.window), qPrintable(QStringLiteral("%1: %2").arg(c.name, WindowTexts())));
        } else {
            const double width = Panel->EditX2->text().toDouble() - Panel->EditX1->text().toDouble();
            const double height = Panel->EditY2->text().toDouble() - Panel->EditY1->text().toDouble();
            QVERIFY2(std::abs(width - 3.4 / std::pow(1.1, 60)) < 0.1 * width, qPrintable(WindowTexts()));
            // y to keeps the square picture square.
            QVERIFY2(std::abs(height - width) < 0.02 * width, qPrintable(WindowTexts()));
            QVERIFY2(std::abs(Panel->EditX1->text().toDouble() + Panel->EditX2->text().toDouble()) < 0.02 * width,
                     qPrintable(WindowTexts()));
        }
        QVERIFY2(Panel->Runner->Passes() == c.notches, c.name);
        CheckFrameIsStartsPicture(QString::fromLatin1(c.name));
    }
}

void TestViewInput::StepsAreMenuItemsWithTheirKeysFromEitherWindow()
{
    struct Item { const char* text; const char* keys; };
    const Item items[] = {{"Home", "Home"}, {"Undo", "Ctrl+Z"}, {"Redo", "Ctrl+Shift+Z"}, {"Stop", "Esc"}};
    for (const Item& item : items) {
        QAction* action = Draw3D->findChild<QAction*>(QString::fromLatin1(item.text));
        QVERIFY2(action && Draw3D->actions().contains(action), item.text);
        QVERIFY2(action->text() == QLatin1String(item.text), item.text);
        QVERIFY2(action->shortcut().toString() == QLatin1String(item.keys), qPrintable(action->shortcut().toString()));
        QVERIFY2(action->isShortcutVisibleInContextMenu(), item.text);
        QVERIFY2(action->shortcutContext() == Qt::ApplicationShortcut, item.text);
    }
    // A step in the view, then the keys from the panel's Start button: the
    // view's steps; and in a field, the field's own keys.
    struct Case { const char* name; QWidget* (*to)(TControl_Panel&); int key; Qt::KeyboardModifiers modifiers; const char* texts; };
    const auto button = [](TControl_Panel& panel) -> QWidget* { return panel.Start_Button; };
    const auto field = [](TControl_Panel& panel) -> QWidget* { return panel.EditRovY; };
    const auto view = [](TControl_Panel&) -> QWidget* { return Draw3D; };
    const Case cases[] = {
        {"right in the view", view, Qt::Key_Right, {}, "25.00 25 15 60 30"},
        {"undo from the panel", button, Qt::Key_Z, Qt::ControlModifier, "30 25 15 60 30"},
        {"redo from the panel", button, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "25.00 25 15 60 30"},
        {"home in a field is the field's", field, Qt::Key_Home, {}, "25.00 25 15 60 30"},
        {"undo in a field is the field's", field, Qt::Key_Z, Qt::ControlModifier, "25.00 25 15 60 30"},
        {"home from the panel", button, Qt::Key_Home, {}, "30 25 15 60 30"},
    };
    for (const Case& c : cases) {
        QTest::keyClick(c.to(*Panel), static_cast<Qt::Key>(c.key), c.modifiers);
        QVERIFY2(ViewTexts() == QLatin1String(c.texts), qPrintable(QStringLiteral("%1: %2").arg(c.name, ViewTexts())));
    }
    CheckFrameIsStartsPicture(QStringLiteral("after the steps"));
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestViewInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "viewinput_test.moc"
