// The control panel driven as a user drives it: fields, focus, buttons, keys.
#include <limits>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/imagecontrol.h"
#include "gui/passprogress.h"
#include "gui/passrunner.h"
#include "gui/viewwindow.h"
#include "guitest.h"
#include "platform/floatfault.h"

class TestControlPanel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void FieldsStartWithTheirDefaults();
    void KeyboardOrderFollowsTheRows();
    void LeavingAWindowFieldDerivesY2();
    void ClickingStartLeavesTheFieldFirst();
    void StartDrawsAtTheViewsSize();
    void ResizingLeavesAnUnusableWindowToTheField();
    void StartPaintsWhatTheCommandLinePaints();
    void BadFormulaIsReportedAndKeepsTheLastPicture();
    void FaultIsReportedAndTheNextStartWorks();
    void StartBringsBackAClosedView();
    void PassShowsItsProgressAtOnce();
    void EnterInAFieldStartsThePass();
    void EscapedExceptionsEndInTheErrorBox();
    void ClosingThePanelEndsTheEventLoop();
    void ExitEndsTheProgram();
    void Y2ShowsItsSignAndItsWholeValue();
    void ReturnPressesAFocusedButton();
    void StartRestoresAMinimisedView();

private:
    QLineEdit* Edit(const char* name) const;
    void LeaveByTab(QLineEdit* edit, const QString& text);

    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestControlPanel::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    Panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Panel.get()));
}

void TestControlPanel::cleanup()
{
    Panel.reset();
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
    Errors.reset();
}

QLineEdit* TestControlPanel::Edit(const char* name) const
{
    return Panel->findChild<QLineEdit*>(QString::fromLatin1(name));
}

void TestControlPanel::LeaveByTab(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void TestControlPanel::FieldsStartWithTheirDefaults()
{
    struct Case { const char* name; const char* text; };
    const Case cases[] = {
        {"EditRovX", "cos(r)+s*cos(r/2)*cos(r)"}, {"EditRovY", "sin(r)+s*cos(r/2)*sin(r)"},
        {"EditRovZ", "s*sin(r/2)"}, {"EditAlfa", "30"}, {"EditBeta", "25"}, {"EditD", "15"},
        {"EditAlfaLight", "60"}, {"EditBetaLight", "30"}, {"EditX1", "-1.7"},
        {"EditX2", "1.7"}, {"EditY1", "-1.7"}, {"EditY2", "1.7"}, {"EditR1", "0"},
        {"EditR2", "6.28"}, {"EditS1", "-0.3"}, {"EditS2", "0.3"},
    };
    QCOMPARE(Panel->findChildren<QLineEdit*>().size(), std::size(cases));
    for (const Case& c : cases) {
        const QLineEdit* edit = Edit(c.name);
        QVERIFY2(edit, c.name);
        QCOMPARE(edit->text(), QString::fromLatin1(c.text));
        // The derived y limit is the one field the user cannot type into.
        QCOMPARE(edit->isEnabled(), qstrcmp(c.name, "EditY2") != 0);
    }
}

void TestControlPanel::KeyboardOrderFollowsTheRows()
{
    const char* const expected[] = {
        "Start_Button", "EditAlfa", "EditBeta", "EditX1", "EditX2", "EditY1", "Exit_Button",
        "EditR1", "EditR2", "EditS1", "EditS2", "EditRovX", "EditRovY", "EditRovZ",
        "EditD", "EditAlfaLight", "EditBetaLight", "Start_Button"};
    Panel->Start_Button->setFocus(Qt::TabFocusReason);
    for (size_t i = 1; i < std::size(expected); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(expected[i]));
    }
}

void TestControlPanel::LeavingAWindowFieldDerivesY2()
{
    struct Case { const char* field; const char* text; int width, height; const char* y2; };
    // Each case starts from the previous one's fields; the view window's
    // client gives the aspect.
    const Case cases[] = {
        {"EditX1", "-1.7", 500, 500, "1.70"},  // the defaults: -1.7 + 500 x 3.4 / 500
        {"EditX1", "-2", 500, 500, "2.00"},
        {"EditX2", "2", 500, 500, "2.30"},
        {"EditY1", "0", 500, 500, "4.00"},
        {"EditX1", "-1.7", 600, 300, "1.85"},  // 0 + 300 x 3.7 / 600
        {"EditX2", "1.7", 600, 300, "1.70"},
        {"EditY1", "-1.7", 600, 300, "0.00"},  // -1.7 + 300 x 3.4 / 600
    };
    for (const Case& c : cases) {
        Draw3D->resize(c.width, c.height);
        LeaveByTab(Edit(c.field), QString::fromLatin1(c.text));
        QVERIFY2(Panel->EditY2->text() == QLatin1String(c.y2),
                 qPrintable(QStringLiteral("%1 = %2 gave %3").arg(c.field, c.text,
                                                                  Panel->EditY2->text())));
    }
}

void TestControlPanel::ClickingStartLeavesTheFieldFirst()
{
    Panel->EditX2->setText(QStringLiteral("2"));
    Panel->EditX1->setFocus(Qt::OtherFocusReason);
    Panel->EditX1->setText(QStringLiteral("-2"));
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QCOMPARE(Panel->EditY2->text(), QStringLiteral("2.30"));
    // The pass read the new y limit, not the one before the click.
    const QByteArray expected = RenderWithCli(Panel->Texts());
    QVERIFY(!expected.isEmpty());
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
}

void TestControlPanel::StartDrawsAtTheViewsSize()
{
    struct Case { int width, height; const char* y2; };
    const Case cases[] = {
        {800, 300, "-0.42"},  // -1.7 + 300 x 3.4 / 800, just above -0.425
        {300, 450, "3.40"},
        {500, 500, "1.70"},   // back to the default: nothing changes
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("%1 x %2").arg(c.width).arg(c.height);
        // The resize alone derives y to: no field is left before Start.
        Draw3D->resize(c.width, c.height);
        QTRY_VERIFY2(Draw3D->Scene.BitmapWidth() == c.width && Draw3D->Scene.BitmapHeight() == c.height,
                     qPrintable(name));
        QVERIFY2(Panel->EditY2->text() == QLatin1String(c.y2),
                 qPrintable(QStringLiteral("%1 gave %2").arg(name, Panel->EditY2->text())));
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QVERIFY2(Draw3D->Scene.BitmapWidth() == c.width && Draw3D->Scene.BitmapHeight() == c.height,
                 qPrintable(name));
        const QByteArray expected = RenderWithCli(Panel->Texts(), {QStringLiteral("--size"), QStringLiteral("%1x%2").arg(c.width).arg(c.height)});
        QVERIFY2(!expected.isEmpty(), qPrintable(name));
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == expected, qPrintable(name));
        QVERIFY2(ScreenShowsSurface(*Draw3D), qPrintable(name));
    }
}

void TestControlPanel::ResizingLeavesAnUnusableWindowToTheField()
{
    // x to overflows once stored: each size of a resize would box it.
    Panel->EditX2->setText(QStringLiteral("1e4000"));
    Draw3D->resize(600, 400);
    QTRY_VERIFY(Draw3D->Scene.BitmapWidth() == 600 && Draw3D->Scene.BitmapHeight() == 400);
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
    QCOMPARE(Panel->EditY2->text(), QStringLiteral("1.7"));
    // Leaving the field reports it, as before.
    LeaveByTab(Panel->EditX2, QStringLiteral("1e4000"));
    QCOMPARE(Errors->Messages, QStringList{QStringLiteral("Floating point overflow.")});
    Errors->Messages.clear();
}

void TestControlPanel::StartPaintsWhatTheCommandLinePaints()
{
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    const QByteArray expected = RenderWithCli(TPanelTexts());
    QVERIFY(!expected.isEmpty());
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
}

void TestControlPanel::BadFormulaIsReportedAndKeepsTheLastPicture()
{
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    const QByteArray lastGood = SurfaceRgb(Draw3D->Scene);
    QVERIFY(lastGood == RenderWithCli(TPanelTexts()));
    Panel->EditRovX->setText(QStringLiteral("sin r"));
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QCOMPARE(Errors->Messages, QStringList{QStringLiteral("Chybny vyraz")});
    Errors->Messages.clear();
    // Behind the box the view keeps the last picture, on the screen and in
    // what Ctrl+S would save, instead of an empty one.
    QVERIFY(SurfaceRgb(Draw3D->Scene) == lastGood);
    QVERIFY(ScreenShowsSurface(*Draw3D));
}

void TestControlPanel::FaultIsReportedAndTheNextStartWorks()
{
    Panel->EditAlfa->setText(QStringLiteral("0"));
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QCOMPARE(Errors->Messages, QStringList{QStringLiteral("Floating point division by zero.")});
    Errors->Messages.clear();

    Panel->EditAlfa->setText(QStringLiteral("30"));
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    const QByteArray expected = RenderWithCli(TPanelTexts());
    QVERIFY(!expected.isEmpty());
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
}

void TestControlPanel::StartBringsBackAClosedView()
{
    QVERIFY(Draw3D->isVisible());
    QVERIFY(Draw3D->close());
    QVERIFY(!Draw3D->isVisible());
    QVERIFY(Panel->isVisible());
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(Draw3D->isVisible());
}

// Counts the paint events an object receives.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

void TestControlPanel::PassShowsItsProgressAtOnce()
{
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
    // The first pass takes away the hint of a blank view with a repaint of its
    // own, posted, which may come inside the click or after it: it is taken
    // first so that only the pass's paints are counted.
    Draw3D->Image->SetHint(QString());
    QApplication::processEvents();
    TPaintCounter counter;
    Draw3D->Image->installEventFilter(&counter);
    // No event is processed during the click, however long a busy machine
    // takes over the pass, so only synchronous paints count: the defaults
    // repaint after the quads 1600, 1500, ..., 100 and 0.
    const qint64 quiet = TPassProgress::QuietMilliseconds;
    TPassProgress::QuietMilliseconds = std::numeric_limits<qint64>::max();
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    TPassProgress::QuietMilliseconds = quiet;
    QCOMPARE(counter.Paints, 17);
}

void TestControlPanel::EnterInAFieldStartsThePass()
{
    struct Case { const char* field; const char* text; Qt::Key key; const char* y2; };
    const Case cases[] = {
        {"EditRovZ", "s*sin(r/2)", Qt::Key_Return, "1.7"},  // not a window field: no SetY2
        {"EditX1", "-2", Qt::Key_Enter, "2.00"},            // SetY2 first, then the pass
    };
    for (const Case& c : cases) {
        Draw3D->Scene.ClearBitmap(0, 0, 0);
        QLineEdit* edit = Edit(c.field);
        edit->setFocus(Qt::OtherFocusReason);
        edit->setText(QString::fromLatin1(c.text));
        QTest::keyClick(edit, c.key);
        QCOMPARE(Panel->EditY2->text(), QString::fromLatin1(c.y2));
        const QByteArray expected = RenderWithCli(Panel->Texts());
        QVERIFY(!expected.isEmpty());
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == expected, c.field);
    }
}

void TestControlPanel::EscapedExceptionsEndInTheErrorBox()
{
    struct Case { std::function<void()> handler; const char* report; };
    const Case cases[] = {
        {[] { RaiseFault(FloatFaultKind::Overflow); }, "Floating point overflow."},
        {[] { throw std::runtime_error("out of memory"); }, "out of memory"},
    };
    for (const Case& c : cases) {
        QTimer::singleShot(0, Panel.get(), c.handler);
        QTRY_COMPARE(Errors->Messages, QStringList{QString::fromLatin1(c.report)});
        Errors->Messages.clear();
    }
}

void TestControlPanel::ClosingThePanelEndsTheEventLoop()
{
    // The view window is still open: it must not keep the program alive.
    QVERIFY(Draw3D->isVisible());
    QTimer::singleShot(0, Panel.get(), [this] { Panel->close(); });
    QTimer hang;  // a loop that goes on fails instead of hanging
    hang.callOnTimeout([] { QCoreApplication::exit(1); });
    hang.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestControlPanel::ExitEndsTheProgram()
{
    // Exit halts the whole process, so a copy of this one clicks it.
    Draw3D->hide();
    const pid_t child = ForkTestProgram();
    QVERIFY(child >= 0);
    if (child == 0) {
        QTest::mouseClick(Panel->Exit_Button, Qt::LeftButton);
        _exit(3);  // Exit returned: the program would have gone on
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestControlPanel::Y2ShowsItsSignAndItsWholeValue()
{
    Panel->EditX2->setText(QStringLiteral("-1.7"));
    LeaveByTab(Panel->EditX1, QStringLiteral("100000"));
    QCOMPARE(Panel->EditY2->text(), QStringLiteral("-100003.40"));
    QCOMPARE(Panel->EditY2->toolTip(), QStringLiteral("-100003.40"));
    // The field's left part shows what a field holding only the start of the
    // text shows there: the sign and the first digits, not the last ones.
    QLineEdit start(Panel.get());
    start.setGeometry(Panel->EditY2->geometry());
    start.setEnabled(false);
    start.setText(QStringLiteral("-1000"));
    start.setCursorPosition(0);
    start.show();
    const QRect left(0, 0, 18, Panel->EditY2->height());
    QCOMPARE(Panel->EditY2->grab(left).toImage(), start.grab(left).toImage());
}

void TestControlPanel::ReturnPressesAFocusedButton()
{
    // Start: a pass runs and paints what the command line paints.
    Panel->Start_Button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Panel->Start_Button, Qt::Key_Return);
    QCOMPARE(Panel->Runner->Passes(), 1);
    const QByteArray expected = RenderWithCli(TPanelTexts());
    QVERIFY(!expected.isEmpty());
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
    // Exit: the program ends, so a copy of this one presses it.
    const pid_t child = ForkTestProgram();
    QVERIFY(child >= 0);
    if (child == 0) {
        Panel->Exit_Button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Panel->Exit_Button, Qt::Key_Return);
        _exit(3);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestControlPanel::StartRestoresAMinimisedView()
{
    Draw3D->showMinimized();
    QVERIFY(Draw3D->isMinimized());
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QVERIFY(!Draw3D->isMinimized());
    QVERIFY(Draw3D->isVisible());
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestControlPanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "controlpanel_test.moc"
