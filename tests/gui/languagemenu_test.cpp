// The view window's Language submenu: the messages of a pass in Czech or
// English, the place under them alike, and the choice remembered between
// runs.
#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "gui/controlpanel.h"
#include "gui/languagemenu.h"
#include "gui/viewwindow.h"
#include "scene/fields.h"
#include "guitest.h"

// Each slot gets a panel made after the language setting is removed, so the Czech default is what
// a first run sees.
class TestLanguageMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void SubmenuStartsInCzech();
    void MessagesFollowTheChoiceAndThePlaceStays();
    void TheChoiceIsRememberedBetweenRuns();
    void AYToThatOverflowsNamesItsPlace();

private:
    QAction* Choice(const QString& text) const;
    void Draw(const char* formulaZ);

    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestLanguageMenu::init()
{
    // The test home's settings, never the user's: each test starts with none.
    QSettings(QStringLiteral("parasurf"), QStringLiteral("parasurf")).remove(QStringLiteral("language"));
    // The recorder is made after the setting is cleared and before the panel, so a box raised
    // while the panel reads the setting is recorded.
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
}

void TestLanguageMenu::cleanup()
{
    // Unlike the help window's fixture, leftover messages are not checked here; each test checks
    // the recorder itself.
    Panel.reset();
    Errors.reset();
}

QAction* TestLanguageMenu::Choice(const QString& text) const
{
    // A missing text gives nullptr, and callers call through the result at once, so the texts they
    // pass must match an item exactly.
    for (QAction* action : Draw3D->Language->Choices->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void TestLanguageMenu::Draw(const char* formulaZ)
{
    // The z field is found through FieldOf rather than by its member name, and Start gets a real
    // mouse click.
    Panel->Edit(FieldOf(&TPanelTexts::EditRovZ))->setText(QString::fromLatin1(formulaZ));
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
}

void TestLanguageMenu::SubmenuStartsInCzech()
{
    QStringList titles;
    for (QAction* action : Draw3D->actions())
        titles << action->text();
    // The submenu is one of the window's own actions, found by its title.
    QVERIFY(titles.contains(QStringLiteral("Language")));
    QStringList items;
    for (QAction* action : Draw3D->Language->Choices->actions()) {
        items << action->text();
        QVERIFY(action->isCheckable());
    }
    // The order counts: Czech comes first, then English.
    QCOMPARE(items, (QStringList{QStringLiteral("Čeština"), QStringLiteral("English")}));
    QVERIFY(Draw3D->Language->Choices->isExclusive());
    QVERIFY(Choice(QStringLiteral("Čeština"))->isChecked());
    // With no stored setting, the language starts as Czech.
    QCOMPARE(Draw3D->Language->Language(), TLanguage::Czech);
}

void TestLanguageMenu::MessagesFollowTheChoiceAndThePlaceStays()
{
    struct Case { const char* language; const char* formula; const char* message; const char* place; };
    const Case cases[] = {
        {"Čeština", "ln(r-3)", "Nepřípustný argument logaritmu", "in z(r,s)= at r = 0.0000, s = -0.3000"},
        {"English", "ln(r-3)", "Invalid argument of the logarithm", "in z(r,s)= at r = 0.0000, s = -0.3000"},
        {"English", "sqrt(r-9)", "Square root of a negative number", "in z(r,s)= at r = 0.0000, s = -0.3000"},
        {"English", "(r", "Syntax error in the formula", "in z(r,s)= at character 3"},
        {"Čeština", "(r", "Chybny vyraz", "in z(r,s)= at character 3"},
    };
    // The recorder is cleared per case, so each case sees only its own pass's message and place.
    for (const Case& c : cases) {
        Errors->Messages.clear();
        Errors->Places.clear();
        Choice(QString::fromUtf8(c.language))->trigger();
        Draw(c.formula);
        const QString name = QString::fromUtf8(c.language) + " " + c.formula;
        QVERIFY2(Errors->Messages == QStringList{QString::fromUtf8(c.message)},
                 qPrintable(name + ": " + Errors->Messages.join('|')));
        // The place text is the same in both languages; e.g. "(r" fails "at character 3" whether
        // the message is Czech or English.
        QVERIFY2(Errors->Places == QStringList{QString::fromUtf8(c.place)},
                 qPrintable(name + ": " + Errors->Places.join('|')));
    }
}

void TestLanguageMenu::TheChoiceIsRememberedBetweenRuns()
{
    struct Case { const char* item; const char* stored; TLanguage language; };
    const Case cases[] = {
        {"English", "en", TLanguage::English}, {"Čeština", "cs", TLanguage::Czech}, {"English", "en", TLanguage::English},
    };
    for (const Case& c : cases) {
        // Each choice must be stored at once, as "en" or "cs", before any restart.
        Choice(QString::fromUtf8(c.item))->trigger();
        QCOMPARE(QSettings(QStringLiteral("parasurf"), QStringLiteral("parasurf")).value(QStringLiteral("language")),
                 QVariant(QString::fromLatin1(c.stored)));
        // The program ends and starts again: a new panel, a new view window.
        Panel.reset();
        // The new panel is not shown: the checks read only the menu state and language that it
        // took from the settings.
        Panel = std::make_unique<TControl_Panel>();
        QVERIFY2(Choice(QString::fromUtf8(c.item))->isChecked(), c.item);
        // The third case goes back to English, so the run checked after the loop starts in
        // English.
        QVERIFY2(Draw3D->Language->Language() == c.language, c.item);
    }
    // What a new run shows is in the language it read.
    Panel->show();
    Draw("ln(r-3)");
    QCOMPARE(Errors->Messages, QStringList{QStringLiteral("Invalid argument of the logarithm")});
}

void TestLanguageMenu::AYToThatOverflowsNamesItsPlace()
{
    // The span between these two bounds, 2e308, is beyond the largest double, about 1.8e308.
    Panel->Edit(FieldOf(&TPanelTexts::EditX1))->setText(QStringLiteral("-1e308"));
    Panel->Edit(FieldOf(&TPanelTexts::EditX2))->setText(QStringLiteral("1e308"));
    // The derivation is started directly, without a pass, and must give one message with its
    // place.
    Panel->DeriveY2Said();
    QCOMPARE(Errors->Messages, QStringList{QStringLiteral("Floating point overflow.")});
    QCOMPARE(Errors->Places,
             QStringList{QStringLiteral("in y = to, while deriving it from the window and the picture's shape")});
}

// QTEST_MAIN builds Qt's own application object, not TApplication as the help window's test does.
QTEST_MAIN(TestLanguageMenu)
#include "languagemenu_test.moc"
