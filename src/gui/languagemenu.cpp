/*
 * Builds the Language submenu and keeps its choice in the user's settings. The constructor reads
 * the remembered short name, checks the matching item (Czech when the name is missing or unknown),
 * and writes an item's short name back whenever it is triggered. Language and Said read the
 * checked item's data, so they rely on the constructor having checked one item.
 */
#include "gui/languagemenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>
#include <QWidget>

namespace {

const QString LanguageKey = QStringLiteral("language");

// Every call opens the same settings store by the same names, so the constructor's read and the
// handler's write meet.
QSettings UserSettings()
{
    return QSettings(QStringLiteral("parasurf"), QStringLiteral("parasurf"));
}

} // namespace

TLanguageMenu::TLanguageMenu(QWidget* window) : QObject(window)
{
    auto* menu = new QMenu(QStringLiteral("Language"), window);
    window->addAction(menu->menuAction());
    Choices = new QActionGroup(this);
    const std::optional<TLanguage> remembered =
        LanguageNamed(UserSettings().value(LanguageKey).toString().toStdString());
    const TLanguage chosen = remembered.value_or(TLanguage::Czech);
    for (const auto& [language, text] : {std::pair{TLanguage::Czech, QStringLiteral("Čeština")},
                                         std::pair{TLanguage::English, QStringLiteral("English")}}) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(language == chosen);
        action->setData(QString::fromLatin1(LanguageName(language)));
        Choices->addAction(action);
    }
    // Saved at once on each choice, so the next run starts with it checked.
    connect(Choices, &QActionGroup::triggered, this,
            [](QAction* action) { UserSettings().setValue(LanguageKey, action->data().toString()); });
}

TLanguage TLanguageMenu::Language() const
{
    // Falls back to Czech when the item's data names no language.
    return LanguageNamed(Choices->checkedAction()->data().toString().toStdString()).value_or(TLanguage::Czech);
}

QString TLanguageMenu::Said(const std::string& message) const
{
    return QString::fromStdString(Translated(message, Language()));
}
