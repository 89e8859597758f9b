#include "gui/scenemenu.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

#include "scene/gallery.h"
#include "gui/errorbox.h"
#include "gui/filedialog.h"

namespace {

const QString SceneFilter = QStringLiteral("Scenes (*.parasurf.json);;All files (*)");

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The one local file a drag carries first, or an empty name.
QString DraggedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
}

}  // namespace

TSceneMenu::TSceneMenu(QWidget& panel, QWidget& view, TSceneFields fields)
    : QObject(&panel), Fields(std::move(fields))
{
    OpenAction = new QAction(QStringLiteral("Open scene\u2026"), this);
    OpenAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(OpenAction, &QAction::triggered, this, [this] { AskAndOpen(); });
    SaveAction = new QAction(QStringLiteral("Save scene as\u2026"), this);
    SaveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(SaveAction, &QAction::triggered, this, [this] { AskAndSave(); });

    ExamplesMenu = new QMenu(QStringLiteral("Examples"), &view);
    for (const TExample& example : Examples()) {
        QAction* item = ExamplesMenu->addAction(QString::fromStdString(example.Scene.Title));
        item->setData(QString::fromStdString(example.Name));
        connect(item, &QAction::triggered, this, [this, &example] { ShowScene(example.Scene); });
    }

    // The view window's right-click menu shows its actions; the panel has no
    // menu, but holding the actions gives it their shortcuts.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    view.addActions({separator, OpenAction, SaveAction, ExamplesMenu->menuAction()});
    panel.addActions({OpenAction, SaveAction});

    AcceptDrops(&view);
    AcceptDrops(&panel);
    // The fields take dropped text themselves; a dropped file opens instead.
    for (QLineEdit* edit : panel.findChildren<QLineEdit*>())
        edit->installEventFilter(this);
}

void TSceneMenu::AcceptDrops(QWidget* widget)
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool TSceneMenu::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString fileName = DraggedFile(drop->mimeData());
        if (!fileName.isEmpty()) {
            drop->acceptProposedAction();
            if (type == QEvent::Drop)
                OpenScene(fileName);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TSceneMenu::OpenScene(const QString& fileName)
{
    const TOutcome<TScene> scene = ReadSceneFile(fileName.toStdString());
    if (!scene.Ok()) {
        ErrorBox(QString::fromStdString(scene.Message()));
        return false;
    }
    ShowScene(scene.Value());
    return true;
}

void TSceneMenu::ShowScene(const TScene& scene)
{
    Title = scene.Title;
    if (Fields.SetColouring)
        Fields.SetColouring(scene.Colour);
    Fields.ShowAndDraw(scene.Texts);
}

bool TSceneMenu::SaveScene(const QString& fileName)
{
    TScene scene{Title, Fields.Texts()};
    if (Fields.Colouring)
        scene.Colour = Fields.Colouring();
    const TOutcome<> written = WriteSceneFile(fileName.toStdString(), scene);
    if (!written.Ok())
        ErrorBox(QString::fromStdString(written.Message()));
    return written.Ok();
}

void TSceneMenu::AskAndOpen()
{
    const QString fileName = AskFileName(
        QApplication::activeWindow(), {QStringLiteral("Open scene"), DocumentsFolder(), SceneFilter, false, {}});
    if (!fileName.isEmpty())
        OpenScene(fileName);
}

void TSceneMenu::AskAndSave()
{
    // The dialog adds the extension to a name typed without one, and asks
    // before replacing the file of that full name.
    const QString fileName =
        AskFileName(QApplication::activeWindow(), {QStringLiteral("Save scene as"), DocumentsFolder(), SceneFilter,
                                                   true, QStringLiteral("parasurf.json")});
    if (!fileName.isEmpty())
        SaveScene(QString::fromStdString(WithSceneExtension(fileName.toStdString())));
}
