// What the panel's fields say of texts they cannot show or hold.
#include <memory>

#include <QClipboard>
#include <QLineEdit>
#include <QToolTip>
#include <QtTest>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/fieldtips.h"
#include "guitest.h"

class TestFieldTips : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void LongFormulaShowsItsWholeTextAsTooltip();
    void PasteCutToTheFieldsRoomSaysSo();

private:
    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestFieldTips::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    Panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Panel.get()));
}

void TestFieldTips::cleanup()
{
    Panel.reset();
    Errors.reset();
}

void TestFieldTips::LongFormulaShowsItsWholeTextAsTooltip()
{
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
            QVERIFY2(QString(tip).remove(QLatin1Char('\n')) == c.text, c.name);
            QVERIFY2(!tip.split(QLatin1Char('\n')).isEmpty() && tip.split(QLatin1Char('\n'))[0].size() <= 64, c.name);
        }
        // The panel's layout stays as it is.
        QVERIFY2(c.field->geometry() == place, c.name);
    }
    // The default formulas fit their fields, so they carry no tooltip.
    Panel.reset();
    Panel = std::make_unique<TControl_Panel>();
    for (QLineEdit* field : {Panel->EditRovX, Panel->EditRovY, Panel->EditRovZ})
        QVERIFY2(field->toolTip().isEmpty(), qPrintable(field->text()));
}

void TestFieldTips::PasteCutToTheFieldsRoomSaysSo()
{
    QLineEdit* field = Panel->EditRovX;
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
        QVERIFY2(field->text().size() == std::min<qsizetype>(room, (c.select ? 0 : c.before.size()) + c.pasted), c.name);
        const bool noticed = QToolTip::isVisible() && QToolTip::text() == PasteCutNotice(room);
        QVERIFY2(noticed == c.cut, qPrintable(QStringLiteral("%1: \"%2\"").arg(c.name, QToolTip::text())));
    }
    field->setText(QStringLiteral("r"));
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestFieldTips test;
    return QTest::qExec(&test, argc, argv);
}

#include "fieldtips_test.moc"
