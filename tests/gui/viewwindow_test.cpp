// The view window: how the picture sits in it and how it is saved.
#include <bit>
#include <functional>
#include <memory>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/exportmenu.h"
#include "gui/lookmenu.h"
#include "gui/passrunner.h"
#include "gui/imagecontrol.h"
#include "gui/viewwindow.h"
#include "dialoganswer.h"
#include "guitest.h"

class TestViewWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void OpensWithItsPlaceSizeAndCaption();
    void ShowsTheSurfaceOnePixelIn();
    void PaintsTheSurfacesOwnBytes();
    void SavesTheWholeSurfaceAsPng();
    void FailedSaveIsReported();
    void FaultWhileSavingAVectorPictureIsNoSuccess();
    void ExactHiddenSurfacesDrawsThePictureAgain();
    void SaveShortcutWorksFromTheControlPanel();
    void DrawAroundErrorsLeavesANoteInsteadOfABox();
    void TheViewShowsThePictureOfEveryChoice();
    void ResizeDrawsAgainAtTheNewSize();

private:
    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestViewWindow::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
    // A picture with a different colour in every corner and a gradient between
    // them, so a flip, a shift or swapped channels all show.
    TDraw3D& scene = Draw3D->Scene;
    for (int y = 0; y < scene.BitmapHeight(); ++y)
        for (int x = 0; x < scene.BitmapWidth(); ++x) {
            uint8_t* pixel = scene.ScanLine(y) + scene.PixelBytes() * x;
            pixel[0] = static_cast<uint8_t>(x);            // blue
            pixel[1] = static_cast<uint8_t>(y);            // green
            pixel[2] = static_cast<uint8_t>(x + 3 * y);    // red
        }
}

void TestViewWindow::cleanup()
{
    Panel.reset();
    Errors.reset();
}

void TestViewWindow::OpensWithItsPlaceSizeAndCaption()
{
    QCOMPARE(Draw3D->windowTitle(), QStringLiteral("Duruz Idoro - Vuvorovi Zuzodev"));
    QCOMPARE(Draw3D->size(), QSize(500, 500));
    QCOMPARE(Draw3D->pos(), QPoint(400, 40));
    QCOMPARE(Draw3D->Scene.BitmapWidth(), 500);
    QCOMPARE(Draw3D->Scene.BitmapHeight(), 500);
    QCOMPARE(Panel->windowTitle(), QStringLiteral("Control Panel"));
    QCOMPARE(Panel->pos(), QPoint(17, 41));
}

void TestViewWindow::ShowsTheSurfaceOnePixelIn()
{
    const QImage shown = Draw3D->grab().toImage();
    QCOMPARE(shown.size(), QSize(500, 500));
    const TDraw3D& scene = Draw3D->Scene;
    // Window pixel (x, y) shows surface pixel (x - 1, y - 1); the surface's last
    // row and column fall outside the panel.
    for (int y = 1; y < ViewSide; ++y)
        for (int x = 1; x < ViewSide; ++x) {
            const uint8_t* pixel = scene.ScanLine(y - 1) + scene.PixelBytes() * (x - 1);
            if (shown.pixel(x, y) != qRgb(pixel[2], pixel[1], pixel[0]))
                QFAIL(qPrintable(QStringLiteral("window pixel %1, %2").arg(x).arg(y)));
        }
}

void TestViewWindow::PaintsTheSurfacesOwnBytes()
{
    if constexpr (std::endian::native != std::endian::little)
        QSKIP("a big-endian machine keeps the 24-bit surface, which Qt converts on painting");
    // RGB32 is what QPainter copies onto a 32-bit window as it is; with any
    // other format, or a copy, every paint of a drag would go over the whole
    // picture once more.
    const QImage shown = SurfaceImage(Draw3D->Scene);
    QCOMPARE(shown.format(), QImage::Format_RGB32);
    QCOMPARE(shown.constBits(), Draw3D->Scene.Bits());
    QCOMPARE(shown.size(), QSize(ViewSide, ViewSide));
    // A resize keeps the format.
    Draw3D->resize(320, 200);
    QTRY_COMPARE(Draw3D->Scene.BitmapWidth(), 320);
    QCOMPARE(SurfaceImage(Draw3D->Scene).format(), QImage::Format_RGB32);
    QCOMPARE(SurfaceImage(Draw3D->Scene).size(), QSize(320, 200));
}

void TestViewWindow::SavesTheWholeSurfaceAsPng()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(Draw3D->SavePicture(fileName));
    const QImage saved(fileName, "PNG");
    QCOMPARE(saved.size(), QSize(500, 500));
    const TDraw3D& scene = Draw3D->Scene;
    for (int y = 0; y < ViewSide; ++y)
        for (int x = 0; x < ViewSide; ++x) {
            const uint8_t* pixel = scene.ScanLine(y) + scene.PixelBytes() * x;
            if (saved.pixel(x, y) != qRgb(pixel[2], pixel[1], pixel[0]))
                QFAIL(qPrintable(QStringLiteral("saved pixel %1, %2").arg(x).arg(y)));
        }
    QVERIFY(Errors->Messages.isEmpty());
}

void TestViewWindow::FailedSaveIsReported()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("missing/picture.png"));
    QVERIFY(!Draw3D->SavePicture(fileName));
    QCOMPARE(Errors->Messages.size(), 1);
    QVERIFY(Errors->Messages[0].contains(QStringLiteral("picture.png")));
    QVERIFY2(Errors->Messages[0].contains(QStringLiteral("No such file or directory")),
             qPrintable(Errors->Messages[0]));
}

void TestViewWindow::FaultWhileSavingAVectorPictureIsNoSuccess()
{
    // An SVG or PDF is the panel's scene drawn again: a vertical angle of 0,
    // which the camera cannot take, faults while it is drawn. The save fails,
    // with the fault's box alone, and leaves no file.
    QTemporaryDir dir;
    Panel->EditBeta->setText(QStringLiteral("0"));
    for (const char* name : {"fault.svg", "fault.pdf"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QVERIFY2(!Draw3D->SavePicture(path), name);
        QVERIFY2(Errors->Messages == QStringList{QStringLiteral("Floating point division by zero.")},
                 qPrintable(Errors->Messages.join(" | ")));
        QVERIFY2(!QFile::exists(path), name);
        Errors->Messages.clear();
    }
}

void TestViewWindow::SaveShortcutWorksFromTheControlPanel()
{
    // A home of the test's own, with a pictures folder the dialog must propose.
    QTemporaryDir dir, home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
    Panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Panel.get()));
    Panel->EditRovX->setFocus();
    // A name typed without its extension gets the picture's.
    TFileAnswers answers({dir.filePath(QStringLiteral("shot"))});
    QTest::keyClick(Panel->EditRovX, Qt::Key_S, Qt::ControlModifier);
    qputenv("HOME", oldHome);
    QCOMPARE(answers.Questions.size(), 1);
    const TFileQuestion& asked = answers.Questions[0];
    QCOMPARE(asked.Caption, QStringLiteral("Save picture as"));
    QCOMPARE(asked.Start, home.path() + QStringLiteral("/Pictures/parasurf.png"));
    QCOMPARE(asked.Filter, QStringLiteral("PNG images (*.png);;SVG pictures (*.svg);;PDF documents (*.pdf)"));
    QCOMPARE(asked.DefaultSuffix, QStringLiteral("png"));
    const QImage saved(dir.filePath(QStringLiteral("shot.png")), "PNG");
    QCOMPARE(saved.size(), QSize(500, 500));
    QVERIFY(Errors->Messages.isEmpty());
}

void TestViewWindow::ExactHiddenSurfacesDrawsThePictureAgain()
{
    QAction* exact = Draw3D->ExactHiddenSurfaces;
    QVERIFY(Draw3D->actions().contains(exact));
    QCOMPARE(exact->text(), QStringLiteral("Exact hidden surfaces"));
    QVERIFY(exact->isCheckable());
    QVERIFY(!exact->isChecked());

    // Before the first Start there is no picture to draw again: the choice
    // waits for Start.
    const QByteArray before = SurfaceRgb(Draw3D->Scene);
    exact->trigger();
    QCOMPARE(SurfaceRgb(Draw3D->Scene), before);
    exact->trigger();
    QVERIFY(!exact->isChecked());

    const QByteArray painter = RenderWithCli(TPanelTexts{});
    const QByteArray exactPicture = RenderWithCli(TPanelTexts{}, {QStringLiteral("--hidden=exact")});
    QVERIFY(!painter.isEmpty() && !exactPicture.isEmpty());
    QVERIFY(painter != exactPicture);
    struct Case {
        const char* name;
        bool clickStart;  // else toggle the menu item
        const QByteArray& expected;
    } const cases[] = {
        {"Start", true, painter},
        {"checked", false, exactPicture},
        {"Start while checked", true, exactPicture},
        {"unchecked", false, painter},
    };
    for (const Case& c : cases) {
        if (c.clickStart)
            QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        else
            exact->trigger();
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == c.expected, c.name);
    }
    QVERIFY(Errors->Messages.isEmpty());
}

void TestViewWindow::DrawAroundErrorsLeavesANoteInsteadOfABox()
{
    QAction* item = Draw3D->DrawAround.Item;
    QVERIFY(Draw3D->actions().contains(item));
    QCOMPARE(item->text(), QStringLiteral("Draw around errors"));
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    // The upper half of the sphere's cap, undefined outside the unit circle.
    Panel->EditRovX->setText(QStringLiteral("r"));
    Panel->EditRovY->setText(QStringLiteral("s"));
    Panel->EditRovZ->setText(QStringLiteral("sqrt(1-r*r-s*s)"));
    for (QLineEdit* edit : {Panel->EditR1, Panel->EditS1})
        edit->setText(QStringLiteral("-1"));
    for (QLineEdit* edit : {Panel->EditR2, Panel->EditS2})
        edit->setText(QStringLiteral("1"));
    const QLabel* note = Draw3D->findChild<QLabel*>(QStringLiteral("DrawAroundNote"));
    QVERIFY(note != nullptr);

    struct Case {
        bool checked;
        QStringList boxes;
        const char* note;  // nullptr: hidden
    };
    const Case cases[] = {
        {true, {}, "Left out 536 of 1680 quads; the first: Záporný argument odmocniny, in "
                   "z(r,s)= at r = -1.0000, s = -1.0000"},
        {false, {QStringLiteral("Záporný argument odmocniny")}, nullptr},
    };
    for (const Case& c : cases) {
        item->setChecked(c.checked);
        Errors->Messages.clear();
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QCOMPARE(Errors->Messages, c.boxes);
        QCOMPARE(note->isVisible(), c.note != nullptr);
        if (c.note != nullptr) {
            QCOMPARE(note->text(), QString::fromUtf8(c.note));
            QCOMPARE(note->geometry().bottom(), Draw3D->height() - 1);
        }
    }
    // Once a picture is drawn, checking the item draws it again at once.
    Errors->Messages.clear();
    item->setChecked(true);
    QVERIFY(Errors->Messages.isEmpty());
    QVERIFY(note->isVisible());
}

namespace {

// The item of a menu's group whose data is `data`.
QAction* Choice(const QActionGroup* group, const QVariant& data)
{
    for (QAction* action : group->actions())
        if (action->data() == data)
            return action;
    return nullptr;
}

}  // namespace

void TestViewWindow::TheViewShowsThePictureOfEveryChoice()
{
    // One choice after another, each on top of the ones before; after each,
    // the scene and the screen both hold the command line's picture of the
    // fields and choices as they then are.
    const TLookMenu& look = *Draw3D->Look;
    QAction* klein = nullptr;
    for (QAction* action : Draw3D->findChildren<QAction*>())
        if (action->text() == QLatin1String("Klein bottle (figure-eight)"))
            klein = action;
    QVERIFY(klein);
    struct Case {
        const char* name;
        std::function<void()> choose;
        QStringList options;  // parasurf-cli render's for the same picture
    } const cases[] = {
        {"Start", [this] { QTest::mouseClick(Panel->Start_Button, Qt::LeftButton); }, {}},
        {"smooth 4x", [&] { Choice(look.Smooth, 4)->trigger(); }, {"--antialias", "4"}},
        {"smooth 2x", [&] { Choice(look.Smooth, 2)->trigger(); }, {"--antialias", "2"}},
        {"height", [&] { Choice(look.Colour, "height")->trigger(); }, {"--antialias", "2", "--colour", "height"}},
        {"r", [&] { Choice(look.Colour, "r")->trigger(); }, {"--antialias", "2", "--colour", "r"}},
        {"s", [&] { Choice(look.Colour, "s")->trigger(); }, {"--antialias", "2", "--colour", "s"}},
        {"sides", [&] { Choice(look.Colour, "sides")->trigger(); }, {"--antialias", "2"}},
        {"60 typed, then Start",
         [this] {
             Panel->EditAlfa->setText(QStringLiteral("60"));
             QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
         },
         {"--antialias", "2", "--alpha", "60"}},
        {"exact", [] { Draw3D->ExactHiddenSurfaces->trigger(); }, {"--antialias", "2", "--alpha", "60", "--hidden", "exact"}},
        {"the Klein bottle", [&] { klein->trigger(); }, {"--antialias", "2", "--hidden", "exact", "--example", "klein"}},
        {"smooth off", [&] { Choice(look.Smooth, 1)->trigger(); }, {"--hidden", "exact", "--example", "klein"}},
        {"finer grid", [] { Choice(Draw3D->Export->Grid, QPoint(160, 40))->trigger(); },
         {"--hidden", "exact", "--example", "klein", "--grid", "160x40"}},
        {"exact off", [] { Draw3D->ExactHiddenSurfaces->trigger(); }, {"--example", "klein", "--grid", "160x40"}},
    };
    for (const Case& c : cases) {
        c.choose();
        const QByteArray expected = RenderWithCli(c.options);
        QVERIFY2(!expected.isEmpty(), c.name);
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == expected, c.name);
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);
    }
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

void TestViewWindow::ResizeDrawsAgainAtTheNewSize()
{
    // Before the first Start a resize draws nothing; after it, the picture is
    // drawn again at each new size, with the y limit the new shape gives, and
    // the strip the old picture does not cover is never white meanwhile.
    Draw3D->resize(400, 300);
    QTRY_COMPARE(Draw3D->Scene.BitmapWidth(), 400);
    QCOMPARE(Panel->Runner->Passes(), 0);
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    struct Case { const char* name; int width, height; };
    const Case cases[] = {{"wider", 600, 300}, {"taller", 600, 520}, {"smaller", 300, 200}};
    for (const Case& c : cases) {
        const int passes = Panel->Runner->Passes();
        Draw3D->resize(c.width, c.height);
        QTRY_VERIFY2(Draw3D->Scene.BitmapWidth() == c.width && Draw3D->Scene.BitmapHeight() == c.height, c.name);
        QVERIFY2(Panel->Runner->WaitForIdle(), c.name);
        QVERIFY2(Panel->Runner->Passes() > passes, c.name);
        const QByteArray expected = RenderWithCli(
            Panel->Texts(), {QStringLiteral("--size"), QStringLiteral("%1x%2").arg(c.width).arg(c.height)});
        QVERIFY2(!expected.isEmpty() && SurfaceRgb(Draw3D->Scene) == expected, c.name);
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);
    }
    // The strip a resize uncovers takes the picture's background at once:
    // seen while the passes are held, and not waited for.
    Draw3D->Scene.ClearBitmap(255, 255, 230);
    const std::function<void(TPassRunner&)> wait = std::exchange(TPassRunner::AfterRequest, nullptr);
    Panel->Runner->Hold(true);
    Draw3D->resize(340, 260);
    QTRY_COMPARE(Draw3D->Scene.BitmapWidth(), 340);
    const QByteArray strip = SurfaceRgb(Draw3D->Scene);
    for (qsizetype i = 0; i < strip.size(); i += 3)
        QVERIFY2(strip.mid(i, 3) == QByteArray("\xff\xff\xe6", 3), qPrintable(QString::number(i / 3)));
    Panel->Runner->Hold(false);
    TPassRunner::AfterRequest = wait;
    QVERIFY(Panel->Runner->WaitForIdle());
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestViewWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "viewwindow_test.moc"
