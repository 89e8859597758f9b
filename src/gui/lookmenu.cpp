/*
 * Adds the Smooth edges and Colour submenus, each an exclusive group of checkable items, and then
 * the checkable Axes action to the window's actions. Each item's data carries what a pass uses: a
 * factor or a colouring's name. ApplyTo and Colouring read the checked items back, and
 * SetColouring checks an item by matching that name.
 */
#include "gui/lookmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace {

// A menu text and the antialias factor stored as the item's data.
struct TSmoothChoice {
    const char* Text;
    int32_t Factor;
};
// 8x would draw a full-screen view at 64 times its pixels, too slow to turn.
constexpr TSmoothChoice SmoothChoices[] = {{"Off", 1}, {"2x", 2}, {"4x", 4}};
constexpr TColouring ColourChoices[] = {TColouring::Sides, TColouring::Height, TColouring::R, TColouring::S};

// The menu comes back through the reference; the menu belongs to window, the group to owner.
QActionGroup* AddGroup(QWidget* window, QObject* owner, const QString& title, QMenu*& menu)
{
    menu = new QMenu(title, window);
    window->addAction(menu->menuAction());
    return new QActionGroup(owner);
}

QAction* AddChoice(QMenu* menu, QActionGroup* group, const QString& text, const QVariant& data, bool checked)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    action->setData(data);
    group->addAction(action);
    return action;
}

} // namespace

TLookMenu::TLookMenu(QWidget* window) : QObject(window)
{
    QMenu* smoothMenu = nullptr;
    Smooth = AddGroup(window, this, QStringLiteral("Smooth edges"), smoothMenu);
    // Only Off, factor 1, starts checked.
    for (const TSmoothChoice& choice : SmoothChoices)
        AddChoice(smoothMenu, Smooth, QString::fromLatin1(choice.Text), choice.Factor, choice.Factor == 1);
    QMenu* colourMenu = nullptr;
    Colour = AddGroup(window, this, QStringLiteral("Colour"), colourMenu);
    for (TColouring colouring : ColourChoices) {
        const QString name = QString::fromStdString(ColouringName(colouring));
        // The name is both the text and the data, so SetColouring and Colouring match items by it.
        AddChoice(colourMenu, Colour, name, name, colouring == TColouring::Sides);
    }
    Axes = new QAction(QStringLiteral("Axes"), this);
    Axes->setCheckable(true);
    window->addAction(Axes);
}

void TLookMenu::ApplyTo(TPassOptions& options) const
{
    // The 4x item, for example, sets Antialias to 4.
    options.Antialias = Smooth->checkedAction()->data().toInt();
    options.Colour = Colouring();
}

void TLookMenu::SetColouring(TColouring colouring)
{
    const QString name = QString::fromStdString(ColouringName(colouring));
    // A colouring with no item checks nothing and leaves the current choice; checking one unchecks
    // the rest of the exclusive group.
    for (QAction* action : Colour->actions())
        if (action->data().toString() == name)
            action->setChecked(true);
}

TColouring TLookMenu::Colouring() const
{
    const std::string name = Colour->checkedAction()->data().toString().toStdString();
    // A name that parses to no colouring gives Sides.
    return ColouringFromName(name).value_or(TColouring::Sides);
}
