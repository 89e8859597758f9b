#pragma once
// The language of the messages, in the view window's right-click menu: the
// Language submenu (Čeština, English), a group of checkable items. The
// choice is remembered between runs in the user's settings.
#include <QObject>

#include "front/messages.h"

class QActionGroup;
class QWidget;

class TLanguageMenu : public QObject {
public:
    // Adds the submenu to window's actions, after whatever it has already,
    // with the remembered language checked (Czech when none is).
    explicit TLanguageMenu(QWidget* window);

    TLanguage Language() const;
    // message (a pass's, a fault's report or a note) in the language checked.
    QString Said(const std::string& message) const;

    QActionGroup* Choices;  // Čeština first; each item's data is the language's short name
};
