// The view window as an instrument: drags, the wheel and the keys change the
// panel's fields, and every frame is the pass on the fields as they read.
#include <memory>

#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/imagecontrol.h"
#include "gui/passrunner.h"
#include "gui/viewsteps.h"
#include "gui/viewwindow.h"
#include "guitest.h"

class TestViewInput : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void AnglesTurnInWholeHundredths();
    void DistanceMovesByAFactorPerNotch();
    void DragTurnsTheViewOrTheLight();
    void WheelAndKeysChangeTheFields();

private:
    // The panel's texts of the five fields the view's input changes.
    QString ViewTexts() const;
    // The surface equals the command line's picture of the panel's texts, and
    // Start then changes no pixel of it, in the surface or on the screen.
    void CheckFrameIsStartsPicture(const QString& name);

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

void TestViewInput::AnglesTurnInWholeHundredths()
{
    struct Case { const char* text; int64_t hundredths; bool horizontal; const char* turned; };
    const Case cases[] = {
        {"30", 36, true, "30.36"},
        {"30", -3036, true, "359.64"},      // past 0 into the next turn
        {"0.36", -36, true, "360.00"},      // 0 itself is never reached
        {"359", 200, true, "1.00"},
        {"25", -2500, false, "0.00"},       // a vertical angle may reach 0
        {"25", -2600, false, "-1.00"},
        {"25", 18000, false, "205.00"},
        {"30.125", 1, true, "30.14"},       // the start rounds to hundredths
        {"30.123", 0, true, "30.123"},      // no turn, no change
        {"", 36, false, "0.36"},            // an empty field counts as 0
    };
    for (const Case& c : cases)
        QVERIFY2(TurnedAngle(c.text, c.hundredths, c.horizontal) == c.turned,
                 qPrintable(QStringLiteral("%1 by %2 gave %3").arg(c.text).arg(c.hundredths)
                                .arg(QString::fromStdString(TurnedAngle(c.text, c.hundredths, c.horizontal)))));
}

void TestViewInput::DistanceMovesByAFactorPerNotch()
{
    struct Case { const char* text; double notches; const char* moved; };
    const Case cases[] = {
        {"15", 1, "13.64"},     // nearer: 15 / 1.1
        {"15", -1, "16.50"},    // farther: 15 x 1.1
        {"15", 2, "12.40"},
        {"15", 0.5, "14.30"},   // a fine wheel's part of a notch
        {"-15", 1, "-13.64"},   // the eye behind the origin keeps its side
        {"0.01", 1, "0.01"},    // never onto the origin
        {"0.01", -1, "0.02"},   // always at least a hundredth outwards
        {"15", 0, "15"},
    };
    for (const Case& c : cases)
        QVERIFY2(MovedDistance(c.text, c.notches) == c.moved,
                 qPrintable(QStringLiteral("%1 by %2 gave %3").arg(c.text).arg(c.notches)
                                .arg(QString::fromStdString(MovedDistance(c.text, c.notches)))));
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
        {"wheel up", 120, Qt::Key_unknown, Qt::NoModifier, "30 25 13.64 60 30"},
        {"wheel down", -120, Qt::Key_unknown, Qt::NoModifier, "30 25 16.50 60 30"},
        // A fine wheel or a touchpad sends parts of a notch, and they count.
        {"half a notch", 60, Qt::Key_unknown, Qt::NoModifier, "30 25 14.30 60 30"},
        {"a notch and a half", 180, Qt::Key_unknown, Qt::NoModifier, "30 25 13.00 60 30"},
        {"page up", 0, Qt::Key_PageUp, Qt::NoModifier, "30 25 13.64 60 30"},
        {"page down", 0, Qt::Key_PageDown, Qt::NoModifier, "30 25 16.50 60 30"},
        {"right", 0, Qt::Key_Right, Qt::NoModifier, "25.00 25 15 60 30"},
        {"left", 0, Qt::Key_Left, Qt::NoModifier, "35.00 25 15 60 30"},
        {"up", 0, Qt::Key_Up, Qt::NoModifier, "30 20.00 15 60 30"},
        {"down", 0, Qt::Key_Down, Qt::NoModifier, "30 30.00 15 60 30"},
        {"shift right", 0, Qt::Key_Right, Qt::ShiftModifier, "30 25 15 65.00 30"},
        {"shift down", 0, Qt::Key_Down, Qt::ShiftModifier, "30 25 15 60 25.00"},
    };
    for (const Case& c : cases) {
        cleanup();  // each case starts from a new panel
        init();
        if (c.wheel != 0) {
            const QPointF at(250, 250);
            QWheelEvent wheel(at, Draw3D->mapToGlobal(at), QPoint(), QPoint(0, c.wheel),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // As the window system sends it: to the picture, passed on to the window.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(Draw3D->Image, &wheel);
        } else {
            QTest::keyClick(Draw3D, c.key, c.modifiers);
        }
        QVERIFY2(ViewTexts() == QLatin1String(c.texts), qPrintable(QStringLiteral("%1: %2").arg(c.name, ViewTexts())));
        QVERIFY2(Panel->Runner->Passes() == 1, c.name);
        CheckFrameIsStartsPicture(QString::fromLatin1(c.name));
    }
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestViewInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "viewinput_test.moc"
