#include "gui/helpwindow.h"

#include <algorithm>

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QWidget>

namespace {

QString ResourceText(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Esc and Ctrl+W close the help window, before any shortcut of the program
// can take them (Esc is the view menu's Stop).
class TClosingKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!key)
            return QObject::eventFilter(watched, event);
        const auto* press = static_cast<QKeyEvent*>(event);
        if (!press->matches(QKeySequence::Cancel) && !press->matches(QKeySequence::Close)
            && press->keyCombination() != QKeyCombination(Qt::CTRL, Qt::Key_W))
            return QObject::eventFilter(watched, event);
        // Taking the override makes the key come as a key press.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            static_cast<QWidget*>(parent())->close();
        return true;
    }
};

}  // namespace

QString ControlsTable()
{
    return ResourceText(QStringLiteral(":/controls.md"));
}

QString FormulaLanguage()
{
    return ResourceText(QStringLiteral(":/formulas.md"));
}

QString MessagesTable()
{
    return ResourceText(QStringLiteral(":/messages.md"));
}

QStringList ControlsRows(const QString& table)
{
    QStringList rows;
    const QStringList lines = table.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the heading and the line under it.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList cells = lines[i].split(QLatin1Char('|'));
        // A row starts and ends with a bar, which leave empty cells outside it.
        if (cells.size() < 3)
            continue;
        cells = cells.mid(1, cells.size() - 2);
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows.append(cells.join(QStringLiteral(" | ")));
    }
    return rows;
}

QAction* AddHelp(QWidget& view)
{
    auto* separator = new QAction(&view);
    separator->setSeparator(true);
    auto* help = new QAction(QStringLiteral("Help"), &view);
    help->setShortcut(QKeySequence::HelpContents);
    // F1 works from the control panel too, where the newcomer starts.
    help->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(help, &QAction::triggered, &view, [&view] { ShowHelp(&view); });
    view.addActions({separator, help});
    return help;
}

QWidget* ShowHelp(QWidget* parent)
{
    static QPointer<QTextBrowser> window;
    if (window.isNull()) {
        // A window of its own beside the view, not a dialog: it may stay
        // open while the user tries what it lists.
        window = new QTextBrowser(parent);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QStringLiteral("parasurf: mouse, keys, menu, formulas and messages"));
        window->setMarkdown(ControlsTable() + QLatin1Char('\n') + FormulaLanguage() + QLatin1Char('\n')
                            + MessagesTable());
        // The keys go to the text's viewport as often as to the browser.
        auto* keys = new TClosingKeys(window);
        window->installEventFilter(keys);
        window->viewport()->installEventFilter(keys);
        window->resize(640, 560);
        // Beside the view, or as near to it as the screen allows: it should
        // hide the panel least, and the picture it explains no more than it must.
        if (parent->screen() != nullptr) {
            const QRect screen = parent->screen()->availableGeometry();
            const QRect view = parent->window()->frameGeometry();
            const int left = std::max(screen.left(), std::min(view.right() + 10, screen.right() - window->width()));
            const int top = std::max(screen.top(), std::min(view.top(), screen.bottom() - window->height()));
            window->move(left, top);
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QString FirstHint()
{
    return QStringLiteral("Press Start to draw; right-click for the menu, F1 for help.");
}
