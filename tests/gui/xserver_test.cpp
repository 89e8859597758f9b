// Under a real X server with a window manager: keys go to the window the
// manager made active, menus and dialogs grab the keyboard as on a desktop,
// and the view's Esc and steps must hold there as they do offscreen.
#include <functional>
#include <memory>
#include <utility>

#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "gatedpass.h"
#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/passrunner.h"
#include "gui/viewwindow.h"
#include "guitest.h"

namespace {

// xdotool's keys and clicks, which the X server delivers as a user's.
bool Xdo(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool Key(const char* keys)
{
    return Xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(keys)});
}

// A click at a point of the screen.
bool Click(QPoint at, int button)
{
    return Xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QString::number(button)});
}

}  // namespace

class TestUnderXServer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void StepsWorkInWhicheverWindowIsActive();
    void EscClosesAMenuOrDialogThenStopsThePass();

private:
    // Clicks the window's title bar, as a user makes a window active, and
    // waits for the manager to have done so.
    bool Activate(QWidget* window);
    QString ViewTexts() const;

    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestUnderXServer::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(Panel.get()));
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
    // The manager frames both windows; side by side, each title bar is free.
    QTRY_VERIFY_WITH_TIMEOUT(Panel->frameGeometry() != Panel->geometry(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(Draw3D->frameGeometry() != Draw3D->geometry(), 10000);
    Panel->move(10, 10);
    Draw3D->move(Panel->frameGeometry().right() + 20, 10);
    QTRY_VERIFY_WITH_TIMEOUT(Draw3D->frameGeometry().left() > Panel->frameGeometry().right(), 10000);
}

void TestUnderXServer::cleanup()
{
    Panel.reset();
    if (Errors)
        QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
    Errors.reset();
}

bool TestUnderXServer::Activate(QWidget* window)
{
    // A second click on the same title bar would be a double click, which
    // the manager takes to maximize the window.
    if (QApplication::activeWindow() == window)
        return true;
    const QRect frame = window->frameGeometry();
    const QPoint title(frame.center().x(), (frame.top() + window->geometry().top()) / 2);
    return Click(title, 1) && QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 10000);
}

QString TestUnderXServer::ViewTexts() const
{
    return QStringList{Panel->EditAlfa->text(), Panel->EditBeta->text(), Panel->EditD->text(),
                       Panel->EditAlfaLight->text(), Panel->EditBetaLight->text()}
        .join(QLatin1Char(' '));
}

void TestUnderXServer::StepsWorkInWhicheverWindowIsActive()
{
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(Panel->Runner->WaitForIdle());
    // In the panel the keys come to its button, not to a field, which has
    // Home and Ctrl+Z of its own.
    Panel->Start_Button->setFocus();
    struct Case { const char* name; bool inView; const char* keys; const char* texts; };
    const Case cases[] = {
        {"right in the view", true, "Right", "25.00 25 15 60 30"},
        {"undo in the panel", false, "ctrl+z", "30 25 15 60 30"},
        {"redo in the panel", false, "ctrl+shift+z", "25.00 25 15 60 30"},
        {"home in the panel", false, "Home", "30 25 15 60 30"},
        {"undo in the view", true, "ctrl+z", "25.00 25 15 60 30"},
        {"home in the view", true, "Home", "30 25 15 60 30"},
        {"redo after home in the view", true, "ctrl+shift+z", "30 25 15 60 30"},
    };
    for (const Case& c : cases) {
        QWidget* window = c.inView ? static_cast<QWidget*>(Draw3D) : Panel.get();
        QVERIFY2(Activate(window), c.name);
        QVERIFY2(Key(c.keys), c.name);
        QVERIFY2(QTest::qWaitFor([&] { return ViewTexts() == QLatin1String(c.texts); }, 10000),
                 qPrintable(QStringLiteral("%1: %2").arg(c.name, ViewTexts())));
        QVERIFY2(Panel->Runner->WaitForIdle(), c.name);
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == RenderWithCli(Panel->Texts()), c.name);
    }
}

void TestUnderXServer::EscClosesAMenuOrDialogThenStopsThePass()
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
        QVERIFY2(Activate(Draw3D), c.name);
        // The pass waits at the gate until Esc stops it.
        TGatedPass gate(*Panel->Runner);
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QVERIFY2(QTest::qWaitFor([&] { return gate.Arrived(); }, 10000), c.name);

        // The menu or dialog runs a loop of its own: the test's Esc comes
        // from a timer once it is open, and the dialog is closed by the
        // test only if Esc never reached it.
        bool running = false, sent = false;
        When(Draw3D, [&] {
            QWidget* open = c.menu ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
            return open != nullptr && (c.menu || QApplication::activeWindow() == open);
        }, [&] { sent = Key("Escape"); running = Panel->Runner->Running(); });
        QDialog dialog(Draw3D);
        QTimer::singleShot(20000, &dialog, &QDialog::reject);
        if (c.menu)
            QVERIFY2(Click(Draw3D->mapToGlobal(Draw3D->rect().center()), 3), c.name);
        else
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.exec(); });
        QVERIFY2(QTest::qWaitFor([&] { return sent; }, 20000), c.name);
        QVERIFY2(QTest::qWaitFor([&] {
            return QApplication::activePopupWidget() == nullptr && !dialog.isVisible();
        }, 10000), c.name);
        QVERIFY2(running && Panel->Runner->Running() && gate.Stops() == 0, c.name);

        // The manager makes a window of the program active again; Esc there
        // stops the pass, and the last good picture stays.
        QVERIFY2(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 10000), c.name);
        QVERIFY2(Key("Escape"), c.name);
        QVERIFY2(QTest::qWaitFor([&] { return !Panel->Runner->Running(); }, 10000), c.name);
        QCOMPARE(gate.Stops(), 1);
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == lastGood, c.name);
        QVERIFY2(ScreenShowsSurface(*Draw3D), c.name);
    }
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestUnderXServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "xserver_test.moc"
