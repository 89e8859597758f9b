// What the panel's fields say of themselves and of texts they cannot show or hold.
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/fieldtips.h"
#include "guitest.h"

// Tests, through a live control panel, the tooltips the panel's fields carry. A long formula gets
// its whole text as a tooltip broken into lines, and the panel's layout does not move. A paste cut
// short by the field's maxLength shows PasteCutNotice. A pointer resting on a field shows
// FieldTip's text followed by the field's own tooltip. Before each test, init builds, shows and
// activates a fresh panel under an error-box recorder; cleanup tears both down.
class TestFieldTips : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void LongFormulaShowsItsWholeTextAsTooltip();
    void PasteCutToTheFieldsRoomSaysSo();
    void EveryFieldAndButtonSaysWhatItHolds();

private:
    // Records every error box raised while it lives; in guitest.cpp its destructor replaces the
    // recorder with a warning.
    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestFieldTips::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    Panel->activateWindow();
    // Waits for activation so that focus and the key clicks of the paste test reach the panel's
    // fields.
    QVERIFY(QTest::qWaitForWindowActive(Panel.get()));
}

void TestFieldTips::cleanup()
{
    // The panel goes before the recorder, so an error box raised while the panel closes is still
    // recorded rather than warned about.
    Panel.reset();
    Errors.reset();
}

void TestFieldTips::LongFormulaShowsItsWholeTextAsTooltip()
{
    // One "r" and sixty "+r*s" give 241 characters, far wider than the field.
    const QString longSum = QStringLiteral("r") + QStringLiteral("+r*s").repeated(60);
    struct Case {
        const char* name;
        QLineEdit* field;
        QString text;
        bool tooltip;  // the field has the whole text as its tooltip
    } const cases[] = {
        {"a short formula", Panel->EditRovX, QStringLiteral("sin(r)"), false},
        {"a long formula", Panel->EditRovX, longSum, true},
        {"short again", Panel->EditRovX, QStringLiteral("r"), false},
        {"a long z", Panel->EditRovZ, longSum + QStringLiteral("-1"), true},
        {"just too wide to see whole", Panel->EditRovY, QStringLiteral("W").repeated(40), true},
        // Another field's text is not a formula: it gets no tooltip.
        {"a long angle", Panel->EditAlfa, QStringLiteral("1").repeated(40), false},
    };
    for (const Case& c : cases) {
        const QRect place = c.field->geometry();
        c.field->setText(c.text);
        // The tooltip is broken into lines, which join to the whole text.
        const QString tip = c.field->toolTip();
        QVERIFY2(tip.isEmpty() != c.tooltip, qPrintable(QStringLiteral("%1: \"%2\"").arg(c.name, tip)));
        if (c.tooltip) {
            // Taking out the line breaks must give back the text exactly, so the wrapping only
            // inserts breaks.
            QVERIFY2(QString(tip).remove(QLatin1Char('\n')) == c.text, c.name);
            QVERIFY2(!tip.split(QLatin1Char('\n')).isEmpty() && tip.split(QLatin1Char('\n'))[0].size() <= 64, c.name);
        }
        // The panel's layout stays as it is.
        QVERIFY2(c.field->geometry() == place, c.name);
    }
    // The default formulas fit their fields, so they carry no tooltip.
    Panel.reset();
    // A fresh panel holds the default formulas again, since the cases above overwrote the old
    // panel's fields.
    Panel = std::make_unique<TControl_Panel>();
    for (QLineEdit* field : {Panel->EditRovX, Panel->EditRovY, Panel->EditRovZ})
        QVERIFY2(field->toolTip().isEmpty(), qPrintable(field->text()));
}

void TestFieldTips::PasteCutToTheFieldsRoomSaysSo()
{
    QLineEdit* field = Panel->EditRovX;
    // The field's maxLength is the room every case below measures against.
    const int room = field->maxLength();
    struct Case {
        const char* name;
        QString before;   // the field's text, all selected when select is set
        bool select;
        qsizetype pasted;  // characters on the clipboard
        bool cut;
    } const cases[] = {
        {"a short paste", QStringLiteral("r"), false, 20, false},
        {"a paste over the room", QString(), false, room + 5000, true},
        {"a paste that fills the room exactly", QStringLiteral("r+"), false, room - 2, false},
        {"one character too many", QStringLiteral("r+"), false, room - 1, true},
        {"a paste over a selection, cut", QStringLiteral("r+s"), true, room + 1, true},
        {"a paste over a selection that fits", QStringLiteral("r+s"), true, room, false},
    };
    for (const Case& c : cases) {
        // Hides any earlier notice and waits until it is gone, so a tooltip left over from the
        // case before is not taken for this paste's notice.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        field->setText(c.before);
        field->setFocus();
        if (c.select)
            field->selectAll();
        else
            field->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("r").repeated(c.pasted));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        // A selected text is replaced, so it counts as zero. For example, "r+" plus room − 1
        // characters makes room + 1, which is cut to room and expects the notice; room − 2
        // characters fill the field exactly, with no notice.
        QVERIFY2(field->text().size() == std::min<qsizetype>(room, (c.select ? 0 : c.before.size()) + c.pasted), c.name);
        const bool noticed = QToolTip::isVisible() && QToolTip::text() == PasteCutNotice(room);
        QVERIFY2(noticed == c.cut, qPrintable(QStringLiteral("%1: \"%2\"").arg(c.name, QToolTip::text())));
    }
    // Leaves a short formula behind, not a field filled to its room.
    field->setText(QStringLiteral("r"));
}

void TestFieldTips::EveryFieldAndButtonSaysWhatItHolds()
{
    // Each field names its unit or kind; the angles their degrees.
    struct Case { QLineEdit* field; const char* word; };
    const Case cases[] = {
        {Panel->EditRovX, "formula"}, {Panel->EditRovY, "formula"}, {Panel->EditRovZ, "formula"},
        {Panel->EditAlfa, "degrees"}, {Panel->EditBeta, "degrees"}, {Panel->EditAlfaLight, "degrees"},
        {Panel->EditBetaLight, "degrees"}, {Panel->EditD, "units"}, {Panel->EditX1, "units"},
        {Panel->EditX2, "units"}, {Panel->EditY1, "units"}, {Panel->EditY2, "derived"},
        {Panel->EditR1, "number"}, {Panel->EditR2, "number"}, {Panel->EditS1, "number"}, {Panel->EditS2, "number"},
    };
    // Keeps the table at sixteen entries, so a field dropped from it fails here.
    QCOMPARE(std::size(cases), size_t{16});
    const QString longFormula = QStringLiteral("r") + QStringLiteral("+r*s").repeated(60);
    // Gives EditRovY a formula too long to show, so that it carries its own tooltip under
    // FieldTip's.
    Panel->EditRovY->setText(longFormula);
    for (const Case& c : cases) {
        const QString tip = FieldTip(c.field);
        QVERIFY2(tip.contains(QLatin1String(c.word)), qPrintable(c.field->objectName() + ": " + tip));
        // Resting the pointer on the field shows it, and under it the
        // field's own tooltip, the whole text of a long formula.
        QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), c.field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(c.field, &rest);
        QTRY_VERIFY2(QToolTip::isVisible(), qPrintable(c.field->objectName()));
        QVERIFY2(QToolTip::text().startsWith(tip), qPrintable(QToolTip::text()));
        // Only EditRovY, with its long formula, and EditY2 are expected to have a tooltip of their
        // own.
        const bool whole = c.field == Panel->EditRovY || c.field == Panel->EditY2;
        QVERIFY2(QToolTip::text().contains(c.field->toolTip()) && whole == !c.field->toolTip().isEmpty(),
                 qPrintable(c.field->objectName()));
        QToolTip::hideText();
    }
    for (QPushButton* button : {Panel->Start_Button, Panel->Exit_Button})
        QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->text()));
}

int main(int argc, char** argv)
{
    // The application object must exist before any widget the test slots create.
    TApplication application(argc, argv);
    TestFieldTips test;
    return QTest::qExec(&test, argc, argv);
}

#include "fieldtips_test.moc"
