/*
 * Adds a separator and four actions (Home, Undo, Redo, Stop) to the view's action list. Each
 * action carries an application-wide shortcut, and triggering it runs its step through RunHandler.
 * The input and runner are captured by reference, so both must outlive the view's actions.
 */
#include "gui/stepmenu.h"

#include <functional>

#include <QAction>
#include <QWidget>

#include "gui/errorbox.h"
#include "gui/passrunner.h"
#include "gui/viewinput.h"

namespace {

// The action is a child of view, so it is destroyed with the view. Its object name is the visible
// name, so it can be looked up by that name.
void AddStep(QWidget& view, const char* name, const QKeySequence& key, std::function<void()> step)
{
    auto* action = new QAction(QString::fromUtf8(name), &view);
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(key);
    // Qt::ApplicationShortcut makes the key fire from any active window of the program, not only
    // from the view.
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setShortcutVisibleInContextMenu(true);
    // The step is moved into the lambda once, and each trigger then calls it through RunHandler.
    QObject::connect(action, &QAction::triggered, &view, [step = std::move(step)] { RunHandler(step); });
    view.addAction(action);
}

}  // namespace

void AddStepMenu(QWidget& view, TViewInput& input, TPassRunner& runner)
{
    auto* separator = new QAction(&view);
    separator->setSeparator(true);
    view.addAction(separator);
    AddStep(view, "Home", QKeySequence(Qt::Key_Home), [&input] { input.GoHome(); });
    AddStep(view, "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), [&input] { input.Undo(); });
    AddStep(view, "Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [&input] { input.Redo(); });
    // Stops what waits as well as what runs.
    AddStep(view, "Stop", QKeySequence(Qt::Key_Escape), [&runner] { runner.Stop(); });
}
