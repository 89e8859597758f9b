// The pass runner: one pass at a time, coalesced frames, failures during a
// drag, long passes that show they are busy and stop on Esc.
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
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

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/exportmenu.h"
#include "gui/imagecontrol.h"
#include "gui/passrunner.h"
#include "gui/viewwindow.h"
#include "gatedpass.h"
#include "guitest.h"

class TestPassRunner : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void MotionDuringAPassBecomesOneMorePass();
    void DragThroughAFaultReportsOnlyAtRelease();
    void ReleaseWhileAFaultingFrameDrawsShowsTheReleasedFrame();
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
    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestPassRunner::init()
{
    // Every test's runner is new, with a workspace of its own: its first
    // pass samples, as in a program just started.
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

void TestPassRunner::MotionDuringAPassBecomesOneMorePass()
{
    // The motions below come while the frame of 105 is held.
    TGatedPass gate(*Panel->Runner);
    QTest::mousePress(Draw3D->Image, Qt::LeftButton, {}, {100, 300});
    When(Draw3D, [&] { return gate.Arrived(); }, [&] {
        for (int x : {110, 120, 130, 150})
            QTest::mouseMove(Draw3D->Image, {x, 300});
        gate.Open();
    });
    QTest::mouseMove(Draw3D->Image, {105, 300});
    QTest::mouseRelease(Draw3D->Image, Qt::LeftButton, {}, {150, 300});
    // The frame of 105, stopped by the newer ones, and one of the four that
    // came meanwhile: the last.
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

void TestPassRunner::ReleaseWhileAFaultingFrameDrawsShowsTheReleasedFrame()
{
    // From 18 degrees up the drag reaches 0 at 250, a frame that faults; the
    // hand lets go at 225, a good angle, while that frame is still drawing.
    // Its fault is out of date then: no box, and the screen ends on the
    // frame the hand let go at.
    Panel->EditBeta->setText(QStringLiteral("18"));
    TGatedPass gate(*Panel->Runner);
    gate.Holds = [](const TPanelTexts& texts) { return texts.EditBeta == "0.00"; };
    gate.Stoppable = false;
    QTest::mousePress(Draw3D->Image, Qt::LeftButton, {}, {250, 300});
    QTest::mouseMove(Draw3D->Image, {250, 275});
    {
        TRequestsReturnAtOnce atOnce;
        QTest::mouseMove(Draw3D->Image, {250, 250});
        QTRY_VERIFY(gate.Arrived());
        QTest::mouseRelease(Draw3D->Image, Qt::LeftButton, {}, {250, 225});
        gate.Open();
    }
    QVERIFY(Panel->Runner->WaitForIdle());
    QCOMPARE(Panel->EditBeta->text(), QStringLiteral("-9.00"));
    QCOMPARE(Panel->Runner->Passes(), 3);
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
    QTRY_VERIFY(!QToolTip::isVisible());
    const QByteArray expected = RenderWithCli(Panel->Texts());
    QVERIFY(!expected.isEmpty());
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
    QVERIFY(ScreenShowsSurface(*Draw3D));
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
        TGatedPass gate(*Panel->Runner);
        // The stopped pass leaves the picture as it was.
        const QByteArray lastGood = SurfaceRgb(Draw3D->Scene);
        bool busyShown = false;
        // Once the busy display is up, after the pass's quiet quarter second.
        When(Draw3D, [&] {
            const auto* line = Draw3D->findChild<QLabel*>(QStringLiteral("PassProgressLine"));
            return line && line->isVisible();
        }, [&] {
            const auto* line = Draw3D->findChild<QLabel*>(QStringLiteral("PassProgressLine"));
            busyShown = line->text().startsWith(QLatin1String("Sampling")) && QApplication::overrideCursor()
                        && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            QTest::keyClick(c.inView ? static_cast<QWidget*>(Draw3D) : Panel->EditRovY, Qt::Key_Escape);
        });
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QVERIFY2(busyShown, c.name);
        // Stopped while held: the pass never ran, and the last complete
        // picture stays, on the screen and in the scene that would be saved.
        QCOMPARE(gate.Stops(), 1);
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == lastGood, c.name);
        QVERIFY2(!QApplication::overrideCursor(), c.name);
        QVERIFY2(!Draw3D->findChild<QLabel*>(QStringLiteral("PassProgressLine"))->isVisible(), c.name);
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);
    }
}

void TestPassRunner::ClosingThePanelEndsALongPass()
{
    TGatedPass gate(*Panel->Runner);
    const QByteArray before = SurfaceRgb(Draw3D->Scene);
    QTimer::singleShot(0, Panel.get(), [this] { Panel->Start_Button->click(); });
    When(Panel.get(), [&] { return gate.Arrived(); }, [this] { Panel->close(); });
    QTimer hang;  // a pass that goes on ends the loop with 1
    hang.callOnTimeout([] { QCoreApplication::exit(1); });
    hang.start(30000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(gate.Stops(), 1);
    // The pass stopped before its end: a finished one would have left its picture.
    QVERIFY(SurfaceRgb(Draw3D->Scene) == before);
}

void TestPassRunner::ExitEndsALongPass()
{
    TGatedPass gate(*Panel->Runner);
    const pid_t child = ForkTestProgram();
    QVERIFY(child >= 0);
    if (child == 0) {
        When(Panel.get(), [&] { return gate.Arrived(); }, [this] { Panel->Exit_Button->click(); });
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
    TGatedPass gate(*Panel->Runner);
    bool asked = false;
    When(Draw3D, [&] { return gate.Arrived(); }, [&] {
        asked = true;
        Panel->EditAlfa->setText(QStringLiteral("0"));
        Panel->Runner->BeginDrag();
        Panel->Runner->Run(TPassMode::Live);
        Panel->Runner->Run(TPassMode::Start);
        gate.Open();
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
    TGatedPass gate(*Panel->Runner);
    bool asked = false;
    When(Draw3D, [&] { return gate.Arrived(); }, [&] {
        asked = true;
        Panel->Runner->Run(TPassMode::Step);
        QTest::keyClick(Draw3D, Qt::Key_Escape);
    });
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(asked);
    // The stopped pass only: the step that waited behind it never ran.
    QCOMPARE(Panel->Runner->Passes(), 1);
    QCOMPARE(gate.Stops(), 1);
    QVERIFY(ScreenShowsSurface(*Draw3D));
}

void TestPassRunner::MenuDuringAPassLeavesItRunning()
{
    TRequestsReturnAtOnce atOnce;
    TGatedPass gate(*Panel->Runner);
    bool runningAtOpen = false, endedWhileOpen = false, menuDone = false;
    When(Draw3D, [&] { return gate.Arrived(); }, [&] {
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
        // The held pass goes on once the menu is up; a pass that stood
        // still behind the menu ends the wait too, after a minute.
        QTimer::singleShot(0, &menu, [&] { gate.Open(); });
        QTimer::singleShot(60000, &menu, &QMenu::close);
        menu.exec(Draw3D->mapToGlobal(QPoint(100, 100)));
        menuDone = true;
    });
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(Panel->Runner->Running());
    QVERIFY(Panel->Runner->WaitForIdle());
    QTRY_VERIFY_WITH_TIMEOUT(menuDone, 70000);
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
    TRequestsReturnAtOnce atOnce;
    struct Case { const char* name; bool menu; };
    const Case cases[] = {{"the view's menu", true}, {"a dialog", false}};
    for (const Case& c : cases) {
        cleanup();
        init();
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QVERIFY2(Panel->Runner->WaitForIdle(), c.name);
        const QByteArray lastGood = SurfaceRgb(Draw3D->Scene);
        // The next pass waits at the gate until Esc stops it, however long
        // what is done here takes.
        TGatedPass gate(*Panel->Runner);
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
    TRequestsReturnAtOnce atOnce;
    TGatedPass gate(*Panel->Runner);
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(Panel->Runner->Running());
    Draw3D->Export->HoldPasses(true);
    QVERIFY(!Panel->Runner->Running());
    QCOMPARE(Panel->Runner->Passes(), 1);
    QCOMPARE(gate.Stops(), 1);
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(!Panel->Runner->Running());
    gate.Open();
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
