// The pass runner: one pass at a time, coalesced frames, failures during a
// drag, long passes that show they are busy and stop on Esc.
#include <memory>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include <QActionGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "pass/sampledcorners.h"
#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/exportmenu.h"
#include "gui/imagecontrol.h"
#include "gui/passrunner.h"
#include "gui/viewwindow.h"
#include "guitest.h"

class TestPassRunner : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void MotionDuringAPassBecomesOneMorePass();
    void DragThroughAFaultReportsOnlyAtRelease();
    void ScreenShowsTheSurfaceWheneverAPassEnds();
    void EscStopsALongPass();
    void ClosingThePanelEndsALongPass();
    void ExitEndsALongPass();
    void WaitingRequestsRunInTheStrongestMode();
    void EscForgetsTheWaitingPasses();
    void MenuDuringAPassLeavesItRunning();
    void EscClosesAnOpenMenuOrDialogFirst();
    void ExportsHoldThePasses();

private:
    void MakeSlow();

    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestPassRunner::init()
{
    // Every test's first pass samples, as in a program just started: the
    // corners a pass keeps for the next would make a slow scene fast.
    PassCorners().Forget();
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
}

void TestPassRunner::cleanup()
{
    Panel.reset();
    if (Errors)
        QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
    Errors.reset();
}

void TestPassRunner::MakeSlow()
{
    // All three formulas: the pass evaluates each point once, on two
    // threads, so one slow formula alone no longer makes a long pass. About a
    // second on two idle cores, well past the events the tests send into it;
    // a busy machine only stretches it, but every second of processor time
    // here is several seconds on a machine that is also running other work.
    const int terms = 31;
    Panel->EditRovX->setText(SlowFormula(terms));
    Panel->EditRovY->setText(SlowFormula(terms));
    Panel->EditRovZ->setText(SlowFormula(terms));
    Panel->EditR1->setText(QStringLiteral("0.99"));
    Panel->EditR2->setText(QStringLiteral("0.999"));
}

void TestPassRunner::MotionDuringAPassBecomesOneMorePass()
{
    // Each pass takes a good part of a second, so the motions below come
    // while the first one runs, through its busy display.
    MakeSlow();
    QTest::mousePress(Draw3D->Image, Qt::LeftButton, {}, {100, 300});
    QTimer::singleShot(300, Draw3D, [] {
        for (int x : {110, 120, 130, 150})
            QTest::mouseMove(Draw3D->Image, {x, 300});
    });
    QTest::mouseMove(Draw3D->Image, {105, 300});
    QTest::mouseRelease(Draw3D->Image, Qt::LeftButton, {}, {150, 300});
    // The frame of 105 and one of the four that came meanwhile: the last.
    QCOMPARE(Panel->Runner->Passes(), 2);
    QCOMPARE(Panel->EditAlfa->text(), QStringLiteral("12.00"));
    const QByteArray expected = RenderWithCli(Panel->Texts());
    QVERIFY(!expected.isEmpty());
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
    QVERIFY(ScreenShowsSurface(*Draw3D));
}

void TestPassRunner::DragThroughAFaultReportsOnlyAtRelease()
{
    struct Case { const char* name; int endY; const char* beta; bool box; };
    // From 18 degrees up, 25 pixels are 9 degrees: the drag passes 0 at 250.
    const Case cases[] = {
        {"ends on 0", 250, "0.00", true},
        {"passes 0", 225, "-9.00", false},
    };
    for (const Case& c : cases) {
        cleanup();
        init();
        Panel->EditBeta->setText(QStringLiteral("18"));
        QTest::mousePress(Draw3D->Image, Qt::LeftButton, {}, {250, 300});
        QTest::mouseMove(Draw3D->Image, {250, 275});
        const QByteArray lastGood = SurfaceRgb(Draw3D->Scene);
        QTest::mouseMove(Draw3D->Image, {250, 250});
        QVERIFY2(Errors->Messages.isEmpty(), c.name);
        QVERIFY2(QToolTip::isVisible(), c.name);
        // The message, and under it where: the camera could not take the angle.
        QCOMPARE(QToolTip::text(), QStringLiteral("Floating point division by zero.\n"
                                                  "in Vertical angle (Perspective), while "
                                                  "setting up the camera"));
        // The last good frame stays, on the screen and in the surface.
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == lastGood, c.name);
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);

        QTest::mouseMove(Draw3D->Image, {250, c.endY});
        QTest::mouseRelease(Draw3D->Image, Qt::LeftButton, {}, {250, c.endY});
        QCOMPARE(Panel->EditBeta->text(), QString::fromLatin1(c.beta));
        const QStringList boxes = c.box ? QStringList{QStringLiteral("Floating point division by zero.")}
                                        : QStringList{};
        QVERIFY2(Errors->Messages == boxes, c.name);
        Errors->Messages.clear();
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);
        // What the release left is what Start leaves.
        const QByteArray released = SurfaceRgb(Draw3D->Scene);
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QVERIFY2(Errors->Messages == boxes, c.name);
        Errors->Messages.clear();
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == released, c.name);
    }
}

void TestPassRunner::ScreenShowsTheSurfaceWheneverAPassEnds()
{
    struct Case { const char* name; const char* fx; const char* alfa; const char* message; };
    const Case cases[] = {
        {"formula message", "sin r", "30", "Chybny vyraz"},
        {"evaluation message", "ln(r-1)", "30", "Nepřípustný argument logaritmu"},
        {"fault", "cos(r)+s*cos(r/2)*cos(r)", "0", "Floating point division by zero."},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);
        const QByteArray lastGood = SurfaceRgb(Draw3D->Scene);
        Panel->EditRovX->setText(QString::fromUtf8(c.fx));
        Panel->EditAlfa->setText(QString::fromLatin1(c.alfa));
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QVERIFY2(Errors->Messages == QStringList{QString::fromUtf8(c.message)}, c.name);
        Errors->Messages.clear();
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);
        // The failed pass leaves the last good picture, not an empty view.
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == lastGood, c.name);
        Panel->EditRovX->setText(QStringLiteral("cos(r)+s*cos(r/2)*cos(r)"));
        Panel->EditAlfa->setText(QStringLiteral("30"));
    }
}

void TestPassRunner::EscStopsALongPass()
{
    struct Case { const char* name; bool inView; };
    const Case cases[] = {{"Esc in the panel", false}, {"Esc in the view", true}};
    for (const Case& c : cases) {
        // The stopped pass leaves the picture as it was.
        const QByteArray lastGood = SurfaceRgb(Draw3D->Scene);
        MakeSlow();
        bool busyShown = false;
        QTimer::singleShot(400, Draw3D, [&] {
            const auto* line = Draw3D->findChild<QLabel*>(QStringLiteral("PassProgressLine"));
            busyShown = line && line->isVisible() && line->text().startsWith(QLatin1String("Sampling"))
                        && QApplication::overrideCursor()
                        && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            QTest::keyClick(c.inView ? static_cast<QWidget*>(Draw3D) : Panel->EditRovY, Qt::Key_Escape);
        });
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QVERIFY2(busyShown, c.name);
        // Stopped while sampling: the last complete picture stays, on the
        // screen and in the scene that would be saved.
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == lastGood, c.name);
        QVERIFY2(!QApplication::overrideCursor(), c.name);
        QVERIFY2(!Draw3D->findChild<QLabel*>(QStringLiteral("PassProgressLine"))->isVisible(), c.name);
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);
    }
}

void TestPassRunner::ClosingThePanelEndsALongPass()
{
    MakeSlow();
    const QByteArray before = SurfaceRgb(Draw3D->Scene);
    QTimer::singleShot(0, Panel.get(), [this] { Panel->Start_Button->click(); });
    QTimer::singleShot(400, Panel.get(), [this] { Panel->close(); });
    QTimer hang;  // a pass that goes on ends the loop with 1
    hang.callOnTimeout([] { QCoreApplication::exit(1); });
    hang.start(3000);
    QCOMPARE(QCoreApplication::exec(), 0);
    // The pass stopped before its end: a finished one would have left its picture.
    QVERIFY(SurfaceRgb(Draw3D->Scene) == before);
}

void TestPassRunner::ExitEndsALongPass()
{
    MakeSlow();
    const pid_t child = ForkTestProgram();
    QVERIFY(child >= 0);
    if (child == 0) {
        QTimer::singleShot(400, Panel.get(), [this] { Panel->Exit_Button->click(); });
        Panel->Start_Button->click();
        _exit(3);  // the pass ran to its end: Exit did not end the program
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestPassRunner::WaitingRequestsRunInTheStrongestMode()
{
    // While a long pass runs, a drag's frame comes and then Start is asked
    // for: the one pass they become runs as Start, so its failure goes to
    // the error box although the drag still lasts.
    MakeSlow();
    bool asked = false;
    QTimer::singleShot(300, Draw3D, [&] {
        asked = true;
        Panel->EditAlfa->setText(QStringLiteral("0"));
        Panel->Runner->BeginDrag();
        Panel->Runner->Run(TPassMode::Live);
        Panel->Runner->Run(TPassMode::Start);
    });
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(asked);
    QCOMPARE(Panel->Runner->Passes(), 2);
    QCOMPARE(Errors->Messages, QStringList{QStringLiteral("Floating point division by zero.")});
    Errors->Messages.clear();
    Panel->Runner->EndDrag();
}

void TestPassRunner::EscForgetsTheWaitingPasses()
{
    MakeSlow();
    bool asked = false;
    QTimer::singleShot(300, Draw3D, [&] {
        asked = true;
        Panel->Runner->Run(TPassMode::Step);
        QTest::keyClick(Draw3D, Qt::Key_Escape);
    });
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(asked);
    // The stopped pass only: the step that waited behind it never ran.
    QCOMPARE(Panel->Runner->Passes(), 1);
    QVERIFY(ScreenShowsSurface(*Draw3D));
}

void TestPassRunner::MenuDuringAPassLeavesItRunning()
{
    // The click returns at once here, as it does for the user.
    struct TWaitAgain {
        std::function<void(TPassRunner&)> Wait = std::exchange(TPassRunner::AfterRequest, nullptr);
        ~TWaitAgain() { TPassRunner::AfterRequest = Wait; }
    } waitAgain;
    MakeSlow();
    bool runningAtOpen = false, endedWhileOpen = false, menuDone = false;
    QTimer::singleShot(100, Draw3D, [&] {
        QMenu menu(Draw3D);
        menu.addActions(Draw3D->actions());
        runningAtOpen = Panel->Runner->Running();
        QTimer watch;
        watch.callOnTimeout(&menu, [&] {
            if (Panel->Runner->Running())
                return;
            endedWhileOpen = true;
            menu.close();
        });
        watch.start(10);
        // A pass that stood still behind the menu ends the wait too: after
        // two minutes, which a loaded machine's pass can take a good part of,
        // still inside the four minutes this program's functions are given.
        QTimer::singleShot(120000, &menu, &QMenu::close);
        menu.exec(Draw3D->mapToGlobal(QPoint(100, 100)));
        menuDone = true;
    });
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(Panel->Runner->Running());
    QVERIFY(Panel->Runner->WaitForIdle());
    QTRY_VERIFY_WITH_TIMEOUT(menuDone, 130000);
    QVERIFY(runningAtOpen);
    QVERIFY(endedWhileOpen);
    QCOMPARE(Panel->Runner->Passes(), 1);
    const QByteArray expected = RenderWithCli(Panel->Texts());
    QVERIFY(!expected.isEmpty());
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
    QVERIFY(ScreenShowsSurface(*Draw3D));
}

void TestPassRunner::EscClosesAnOpenMenuOrDialogFirst()
{
    // The click returns at once here, as it does for the user.
    struct TWaitAgain {
        std::function<void(TPassRunner&)> Wait = std::exchange(TPassRunner::AfterRequest, nullptr);
        ~TWaitAgain() { TPassRunner::AfterRequest = Wait; }
    } waitAgain;
    struct Case { const char* name; bool menu; };
    const Case cases[] = {{"the view's menu", true}, {"a dialog", false}};
    for (const Case& c : cases) {
        cleanup();
        init();
        // Four times the points of the plain grid: many seconds of work, so
        // that the slow pass outlasts what is done here.
        for (QAction* grid : Draw3D->Export->Grid->actions())
            if (grid->data() == QPoint(160, 40))
                grid->trigger();
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QVERIFY2(Panel->Runner->WaitForIdle(), c.name);
        const QByteArray lastGood = SurfaceRgb(Draw3D->Scene);
        MakeSlow();
        bool runningBefore = false, runningAfter = false, closed = false, done = false;
        QTimer::singleShot(200, Draw3D, [&] {
            QMenu menu(Draw3D);
            menu.addActions(Draw3D->actions());
            QDialog dialog(Draw3D);
            QTimer::singleShot(200, Draw3D, [&] {
                QWidget* open = c.menu ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
                if (open == nullptr)
                    return;
                runningBefore = Panel->Runner->Running();
                QTest::keyClick(open, Qt::Key_Escape);
                runningAfter = Panel->Runner->Running();
                closed = !open->isVisible();
            });
            // Never left open for the test to wait on.
            QTimer::singleShot(20000, &menu, &QMenu::close);
            QTimer::singleShot(20000, &dialog, &QDialog::reject);
            if (c.menu)
                menu.exec(Draw3D->mapToGlobal(QPoint(100, 100)));
            else
                dialog.exec();
            done = true;
        });
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        QVERIFY2(runningBefore && closed, c.name);
        QVERIFY2(runningAfter, c.name);
        // Esc with nothing open stops the pass; its picture is not kept. The
        // window manager makes a window active again when a dialog closes;
        // the offscreen platform leaves that to the test.
        Draw3D->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(Draw3D), c.name);
        QVERIFY2(Panel->Runner->Running(), c.name);
        QTest::keyClick(Draw3D, Qt::Key_Escape);
        QVERIFY2(Panel->Runner->WaitForIdle(), c.name);
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == lastGood, c.name);
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);
    }
}

void TestPassRunner::ExportsHoldThePasses()
{
    // An animation draws passes of its own on the windows' thread, with the
    // same quad store: the window's pass stops, and a Start asked for
    // meanwhile waits for the export's end.
    struct TWaitAgain {
        std::function<void(TPassRunner&)> Wait = std::exchange(TPassRunner::AfterRequest, nullptr);
        ~TWaitAgain() { TPassRunner::AfterRequest = Wait; }
    } waitAgain;
    MakeSlow();
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(Panel->Runner->Running());
    Draw3D->Export->HoldPasses(true);
    QVERIFY(!Panel->Runner->Running());
    QCOMPARE(Panel->Runner->Passes(), 1);
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(!Panel->Runner->Running());
    Draw3D->Export->HoldPasses(false);
    QVERIFY(Panel->Runner->Running());
    QVERIFY(Panel->Runner->WaitForIdle());
    QCOMPARE(Panel->Runner->Passes(), 2);
    QVERIFY(SurfaceRgb(Draw3D->Scene) == RenderWithCli(Panel->Texts()));
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestPassRunner test;
    return QTest::qExec(&test, argc, argv);
}

#include "passrunner_test.moc"
