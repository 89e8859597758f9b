#include "gui/scenemenu.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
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

// The scene file a drag carries, or an empty name: exactly one local file
// named as a scene can be (*.parasurf.json, *.json). Anything else, several
// files among them, is no scene to open.
QString DraggedScene(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QString fileName = data->urls().first().toLocalFile();
    return fileName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? fileName : QString();
}

// Whether a drag carries any local file.
bool CarriesFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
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
        const QString fileName = DraggedScene(drop->mimeData());
        // A scene is copied from where it lies, never moved away from there.
        if (!fileName.isEmpty() && (drop->possibleActions() & Qt::CopyAction) != 0) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            if (type == QEvent::Drop)
                OpenScene(fileName);
            return true;
        }
        // Other files are refused at the drag, before anything is read; a
        // field still takes dropped text, a web address among it.
        if (CarriesFiles(drop->mimeData())) {
            drop->ignore();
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
    if (Fields.ShowSurfaces)
        Fields.ShowSurfaces(scene);
    Fields.ShowAndDraw(scene.Texts);
}

bool TSceneMenu::SaveScene(const QString& fileName)
{
    TScene scene;
    scene.Title = Title;
    scene.Texts = Fields.Texts();
    if (Fields.Colouring)
        scene.Colour = Fields.Colouring();
    if (Fields.TakeSurfaces)
        Fields.TakeSurfaces(scene);
    const TOutcome<> written = WriteSceneFile(fileName.toStdString(), scene);
    if (!written.Ok())
        ErrorBox(QString::fromStdString(written.Message()));
    return written.Ok();
}

QString TSceneMenu::StartFolder() const
{
    return !LastFolder.isEmpty() && QFileInfo(LastFolder).isDir() ? LastFolder
                                                                   : ExistingFolder(QStandardPaths::DocumentsLocation);
}

void TSceneMenu::NoteFolder(const QString& fileName)
{
    LastFolder = QFileInfo(fileName).absolutePath();
}

void TSceneMenu::AskAndOpen()
{
    const QString fileName = AskFileName(
        QApplication::activeWindow(), {QStringLiteral("Open scene"), StartFolder(), SceneFilter, false, {}});
    if (fileName.isEmpty())
        return;
    NoteFolder(fileName);
    OpenScene(fileName);
}

void TSceneMenu::AskAndSave()
{
    // The dialog adds the extension to a name typed without one, and asks
    // before replacing the file of that full name.
    // A scene with a title proposes it as the name.
    const QString stem = TitleAsFileStem(SceneTitle());
    const QString start = stem.isEmpty() ? StartFolder() : QDir(StartFolder()).filePath(stem + QStringLiteral(".parasurf.json"));
    const QString fileName =
        AskFileName(QApplication::activeWindow(), {QStringLiteral("Save scene as"), start, SceneFilter,
                                                   true, QStringLiteral("parasurf.json")});
    if (fileName.isEmpty())
        return;
    NoteFolder(fileName);
    SaveScene(QString::fromStdString(WithSceneExtension(fileName.toStdString())));
}
