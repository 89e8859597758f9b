#pragma once
// Finding one's way in the desktop program: the Help item (F1) that lists the
// mouse, the keys and the menu items, and the hint the view shows before its
// first pass. The list is data/controls.md and the formula language
// data/formulas.md and the messages data/messages.md, which the README shows
// too.
#include <QString>
#include <QStringList>

class QAction;
class QWidget;

// The table as compiled into the program (Markdown).
QString ControlsTable();
// The formula language as compiled into the program (Markdown).
QString FormulaLanguage();
// Every message explained, in Czech and English (Markdown, data/messages.md).
QString MessagesTable();

// The table's rows without its heading, each row's cells joined by " | ".
QStringList ControlsRows(const QString& table);

// Adds "Help" (F1, from either window) at the end of view's right-click menu.
QAction* AddHelp(QWidget& view);

// Shows the help window, one for the program, raised when it is already up.
QWidget* ShowHelp(QWidget* parent);

// The one line the view shows until the first pass.
QString FirstHint();
