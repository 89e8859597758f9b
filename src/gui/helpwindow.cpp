#include "gui/helpwindow.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QWidget>

QString ControlsTable()
{
    QFile file(QStringLiteral(":/controls.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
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
        window->setWindowTitle(QStringLiteral("parasurf: mouse, keys and menu"));
        window->setMarkdown(ControlsTable());
        window->resize(640, 560);
        // Beside the view where the screen has room, so that it hides
        // neither the panel nor the picture it explains.
        const QRect view = parent->window()->frameGeometry();
        const QRect beside(view.topRight() + QPoint(10, 0), window->size());
        if (parent->screen() != nullptr && parent->screen()->availableGeometry().contains(beside))
            window->move(beside.topLeft());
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
