// The error box of a failed pass: the message, the place under it, and the
// field that takes the focus after OK.
#include <functional>
#include <memory>
#include <new>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/errorbox.h"
#include "gui/exportmenu.h"
#include "gui/viewwindow.h"
#include "dialoganswer.h"
#include "guitest.h"
#include "formula/formula.h"
#include "platform/floatfault.h"

// Each slot runs against a fresh control panel made by init. Its fields are found by object name
// through Edit. A failed Start is watched in one of two ways: through the real modal box, answered
// by TModalAnswerer, or through TErrorBoxRecorder, whose Messages and Places lists the slots
// compare against the expected text.
class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void BoxShowsTheMessageAndThePlace();
    void FocusGoesToTheFieldThatFailed();
    void EveryHandlerReportsAFaultWithItsFullStop();
    void BoxStandsInFrontOfAShownWindow();
    void MemoryRunningOutIsABox();
    void TooLongFormulaSaysHowManyCellsFit();
    void BoxGoesBesideTheField();

private:
    QLineEdit* Edit(const char* name) const;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestErrorBox::init()
{
    // A new panel per slot, so field texts changed by one slot never reach the next. The wait for
    // it to become active matters because both the box's parent and the focus checks depend on
    // which window is active.
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    Panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Panel.get()));
}

void TestErrorBox::cleanup()
{
    // Destroying the panel here is what EveryHandlerReportsAFaultWithItsFullStop relies on when it
    // calls cleanup and then init between its cases.
    Panel.reset();
}

QLineEdit* TestErrorBox::Edit(const char* name) const
{
    // Looks the field up by object name, e.g. EditRovZ for the field the places call z(r,s)=, and
    // gives nullptr when no line edit has that name.
    return Panel->findChild<QLineEdit*>(QString::fromLatin1(name));
}

void TestErrorBox::BoxShowsTheMessageAndThePlace()
{
    // The real modal box: read it while it is up, then press its OK.
    QString text, informative;
    QRect boxPlace;
    qreal messageSize = 0, placeSize = 0;
    // The answerer calls this from inside the box's own event loop, so the box is still up while
    // its texts, frame and label fonts are read. Returning false for anything but a QMessageBox
    // leaves an unexpected dialog to the answerer's give-up timer.
    TModalAnswerer answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr)
            return false;
        text = box->text();
        informative = box->informativeText();
        boxPlace = box->frameGeometry();
        // The two labels are told apart by matching each label's text against the box's text and
        // its informative text.
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == box->text())
                messageSize = label->font().pointSizeF();
            else if (label->text() == box->informativeText())
                placeSize = label->font().pointSizeF();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        return true;
    });
    QLineEdit* fz = Edit("EditRovZ");
    // The argument 2-r only turns negative once r passes 2, which is why the expected place names
    // r = 2.0410 and not the start of the range.
    fz->setText(QStringLiteral("ln(2-r)"));
    // The click returns only after the modal box has closed, so every value the lambda writes is
    // set by the next line.
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    // Problem is checked first, so a box closed by the 15-second give-up fails with its reason
    // instead of with a bare count mismatch.
    QVERIFY2(answer.Problem().isEmpty(), qPrintable(answer.Problem()));
    QCOMPARE(answer.Closed(), 1);
    QCOMPARE(text, QStringLiteral("Nepřípustný argument logaritmu"));
    QCOMPARE(informative, QStringLiteral("in z(r,s)= at r = 2.0410, s = -0.2700"));
    QVERIFY2(placeSize > 0 && placeSize < messageSize, "the place is the smaller text");
    // The box stands beside the field it names, not over it.
    QVERIFY(!boxPlace.isEmpty());
    // The field's rectangle is mapped to global coordinates so that it is in the same frame as the
    // box's frameGeometry.
    QVERIFY(!boxPlace.intersects(QRect(fz->mapToGlobal(QPoint()), fz->size())));
    // QTRY, because the focus only returns to the field through events handled after the box has
    // closed.
    QTRY_COMPARE(QApplication::focusWidget(), fz);
    QCOMPARE(fz->selectedText(), fz->text());
}

void TestErrorBox::FocusGoesToTheFieldThatFailed()
{
    struct Case {
        const char* field;
        const char* text;
        const char* message;
        const char* place;
        int cursor;  // -1: the whole text selected
    };
    // For the two syntax errors the cursor sits just before the character the place names:
    // character 14 gives position 13, and character 11 gives 10. The numeric faults (-1) select
    // the whole text instead.
    const Case cases[] = {
        {"EditRovX", "cos(r)+SIN(r))", "Chybny vyraz", "in x(r,s)= at character 14", 13},
        {"EditRovY", "ARCTAN(r)*1..5", "Chybne cislo", "in y(r,s)= at character 11", 10},
        {"EditRovY", "exp((r-3)*20000)", "Floating point overflow.",
         "in y(r,s)= at r = 3.0615, s = -0.2700", -1},
        {"EditAlfa", "0", "Floating point division by zero.",
         "in Horizont. angle (Perspective), while setting up the camera", -1},
        {"EditBetaLight", "1e400", "Floating point overflow.",
         "in Vertical angle (Light), while reading the fields", -1},
        {"EditS2", "-0.3", "Nepřípustné meze parametrů", "in s= to at r = 0.0000, s = -0.3000", -1},
    };
    for (const Case& c : cases) {
        TErrorBoxRecorder errors;
        QLineEdit* edit = Edit(c.field);
        const QString before = edit->text();
        edit->setText(QString::fromUtf8(c.text));
        // Focus is put on Start first, so finding it on the field afterwards proves that the
        // failure moved it there.
        Panel->Start_Button->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        QCOMPARE(errors.Messages, QStringList{QString::fromUtf8(c.message)});
        QCOMPARE(errors.Places, QStringList{QString::fromUtf8(c.place)});
        QVERIFY2(QApplication::focusWidget() == edit, c.field);
        if (c.cursor < 0) {
            QVERIFY2(edit->selectedText() == edit->text(), c.text);
        } else {
            QVERIFY2(!edit->hasSelectedText(), c.text);
            QCOMPARE(edit->cursorPosition(), c.cursor);
        }
        // Restoring the text keeps the panel valid for the next case, where a different field must
        // be the one that fails.
        edit->setText(before);
    }
}

void TestErrorBox::EveryHandlerReportsAFaultWithItsFullStop()
{
    // Each road by which a fault reaches the box shows the fault's report,
    // the text with its full stop, not the bare text.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"a guarded handler", [] { RunHandler([] { RaiseFault(FloatFaultKind::Overflow); }); },
         "Floating point overflow."},
        {"Start",
         [this] {
             Edit("EditRovZ")->setText(QStringLiteral("exp(1000*r)"));
             QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
         },
         "Floating point overflow."},
        {"leaving a window field",
         [this] {
             // Bounds of -1e308 and 1e308 are expected to overflow. The check runs on leaving
             // EditX2, as the focus moves on to Start, with no click on Start.
             Edit("EditX1")->setText(QStringLiteral("-1e308"));
             Edit("EditX2")->setText(QStringLiteral("1e308"));
             Edit("EditX2")->setFocus(Qt::OtherFocusReason);
             Panel->Start_Button->setFocus(Qt::OtherFocusReason);
         },
         "Floating point overflow."},
        {"export",
         [this] {
             Edit("EditRovZ")->setText(QStringLiteral("exp(1000*r)"));
             QTemporaryDir folder;
             // The temporary folder only supplies a path; the case expects the export to stop with
             // a box for the formula's overflow.
             Draw3D->Export->ExportSurface(folder.filePath(QStringLiteral("x.obj")), Draw3D->PassOptions());
         },
         "Floating point overflow."},
    };
    for (const Case& c : cases) {
        // Cleanup and then init give each case a fresh panel, so a formula left by one case, such
        // as the Start case's exp(1000*r), cannot be the fault that a later case's road reports.
        cleanup();
        init();
        TErrorBoxRecorder errors;
        c.act();
        QVERIFY2(errors.Messages == QStringList{QString::fromUtf8(c.message)},
                 qPrintable(QStringLiteral("%1: %2").arg(c.name, errors.Messages.join(QLatin1Char('|')))));
    }
}

void TestErrorBox::MemoryRunningOutIsABox()
{
    // Memory that runs out in a guarded handler, or in an event whose
    // handler let it past (a pass's failure handed back to the window), is a
    // box with its own text, and the program goes on to the next event.
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a guarded handler", [] { RunHandler([] { throw std::bad_alloc(); }); }},
        {"an event", [] {
             // A zero-delay single shot throws out of a plain event handler rather than a guarded
             // one. qWait(50) lets the event loop deliver it, and reaching the check afterwards
             // shows that the program went on.
             QTimer::singleShot(0, [] { throw std::bad_alloc(); });
             QTest::qWait(50);
         }},
    };
    for (const Case& c : cases) {
        TErrorBoxRecorder errors;
        c.act();
        QVERIFY2(errors.Messages == QStringList{OutOfMemoryBoxText()},
                 qPrintable(QStringLiteral("%1: %2").arg(c.name, errors.Messages.join(QLatin1Char('|')))));
        // The expected list comes from OutOfMemoryBoxText itself, so the start of the text is also
        // checked; otherwise the comparison would pass on whatever that helper returns.
        QVERIFY2(errors.Messages[0].startsWith(QStringLiteral("Not enough memory")), c.name);
    }
}

void TestErrorBox::BoxStandsInFrontOfAShownWindow()
{
    // Right after a dialog closes no window may be active; the box must not
    // then go to no window, or to a hidden one, and fall behind the view.
    struct Case {
        const char* name;
        QWidget* active;  // nullptr: none
        bool viewShown;
        QWidget* parent;
    } const cases[] = {
        {"the panel active", Panel.get(), true, Panel.get()},
        {"the view active", Draw3D, true, Draw3D},
        {"none active", nullptr, true, Draw3D},
        {"none active, the view closed", nullptr, false, Panel.get()},
    };
    // The table fixes the rule ErrorBoxParent must keep: the active window when there is one; with
    // none, the view if it is shown, else the panel.
    for (const Case& c : cases) {
        // The view's visibility is set before the activation, so the "none active" cases see the
        // view as shown or hidden.
        Draw3D->setVisible(c.viewShown);
        QApplication::setActiveWindow(c.active);
        QWidget* parent = ErrorBoxParent();
        QVERIFY2(parent == c.parent, qPrintable(QStringLiteral("%1: %2").arg(
                                         c.name, parent ? parent->windowTitle() : QStringLiteral("no window"))));
    }
}

void TestErrorBox::TooLongFormulaSaysHowManyCellsFit()
{
    // r followed by 200 copies of +r, 401 characters in all. The "wrong as well" case appends a
    // stray ) to it.
    const QString sum = QStringLiteral("r") + QStringLiteral("+r").repeated(200);
    struct Case {
        const char* name;
        const char* field;
        const char* label;
        QString text;
        bool roomLine;  // the place ends in the line about the formula's room
    } const cases[] = {
        {"a long sum", "EditRovZ", "z(r,s)=", sum, true},
        {"one cell too many", "EditRovX", "x(r,s)=", QStringLiteral("-r") + QStringLiteral("+r").repeated(127), true},
        {"brackets too deep", "EditRovY", "y(r,s)=",
         QStringLiteral("(").repeated(256) + QStringLiteral("r") + QStringLiteral(")").repeated(256), true},
        {"long and wrong as well", "EditRovZ", "z(r,s)=", sum + QStringLiteral(")"), false},
        {"short and wrong", "EditRovX", "x(r,s)=", QStringLiteral("cos(r)+SIN(r))"), false},
    };
    for (const Case& c : cases) {
        TErrorBoxRecorder errors;
        QLineEdit* edit = Edit(c.field);
        const QString before = edit->text();
        edit->setText(c.text);
        QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
        // The message and the place's own words stay as the command line has them.
        const int character = CompileErrorCharacter(c.text.toStdString()) + 1;
        QString place = QStringLiteral("in %1 at character %2").arg(QLatin1String(c.label)).arg(character);
        // Only the cases that fail on length or depth get the second line about the 255-cell
        // limit; a plain syntax error does not, even in a long text.
        if (c.roomLine)
            place += QStringLiteral("\nA formula holds at most 255 cells.");
        QVERIFY2(errors.Messages == QStringList{QStringLiteral("Chybny vyraz")}, c.name);
        QVERIFY2(errors.Places == QStringList{place}, qPrintable(QStringLiteral("%1: %2").arg(
                                                           c.name, errors.Places.value(0))));
        edit->setText(before);
    }
}

void TestErrorBox::BoxGoesBesideTheField()
{
    // A made-up screen and box size turn the placement into a pure calculation, independent of the
    // real display.
    const QRect screen(0, 0, 1000, 700);
    const QSize box(300, 150);
    struct Case { const char* name; QRect field; QPoint at; };
    const Case cases[] = {
        {"room on the right", {100, 100, 150, 21}, {262, 100}},
        {"room on the left only", {800, 100, 150, 21}, {488, 100}},
        {"room below only", {0, 100, 999, 21}, {0, 133}},
        {"room above only", {0, 600, 999, 21}, {0, 438}},
        // Near the bottom: the box rises to stay on the screen, beside the field.
        {"near the bottom", {100, 650, 150, 21}, {262, 550}},
    };
    for (const Case& c : cases) {
        // Each expected point leaves a 12-pixel gap to the field. Right: 100+150+12 = 262. Left:
        // 800-12-300 = 488. Below: 100+21+12 = 133. Above: 600-12-150 = 438. Near the bottom: y =
        // 550, so the box ends at 700, the screen's edge.
        const QPoint at = BesideField(box, c.field, screen);
        QVERIFY2(at == c.at, qPrintable(QStringLiteral("%1: %2,%3").arg(QLatin1String(c.name)).arg(at.x()).arg(at.y())));
        QVERIFY2(!QRect(at, box).intersects(c.field), c.name);
        QVERIFY2(screen.contains(QRect(at, box)), c.name);
    }
    // No place without overlap: the one that covers least.
    const QPoint squeezed = BesideField(QSize(990, 690), QRect(400, 300, 100, 21), screen);
    QVERIFY(screen.contains(QRect(squeezed, QSize(990, 690))));
}

int main(int argc, char** argv)
{
    // The application object must exist before the test object or any widget is built.
    TApplication application(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "errorbox_test.moc"
