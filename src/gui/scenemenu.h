#pragma once
// Scenes in the desktop program: Open scene…, Save scene as… and the Examples
// submenu in the view window's right-click menu, their shortcuts in both
// windows, and opening a scene file dropped onto either window.
#include <functional>
#include <string>

#include <QObject>
#include <QString>

#include "scene/scenefile.h"

class QAction;
class QMenu;
class QWidget;

// What the menu needs of the fields it reads and fills, so that it knows
// nothing of the window that holds them.
struct TSceneFields {
    // The sixteen texts as they stand.
    std::function<TPanelTexts()> Texts;
    // Fills the fields a user types into, derives the y limit and draws.
    std::function<void(const TPanelTexts&)> ShowAndDraw;
    // The view's colouring, saved with the texts, and set from a scene before
    // it is drawn; a scene keeps the side colours when these are not given.
    std::function<TColouring()> Colouring;
    std::function<void(TColouring)> SetColouring;
    // What a scene holds beyond the panel and the colouring: its further
    // surfaces and the first one's own title and side colours. Put into a
    // scene saved, and shown from one opened before it is drawn.
    std::function<void(TScene&)> TakeSurfaces;
    std::function<void(const TScene&)> ShowSurfaces;
};

class TSceneMenu : public QObject {
    Q_OBJECT

public:
    // The menu's items go to view's right-click menu; both windows take
    // dropped files and the shortcuts. The menu is a child of panel.
    TSceneMenu(QWidget& panel, QWidget& view, TSceneFields fields);

    // Fills the fields from the file and runs the pass. A file that is not a
    // valid scene goes to the error box and changes no field.
    bool OpenScene(const QString& fileName);
    // Writes the fields (all but the derived y limit) as a scene file,
    // replacing an old one only once the new one is complete.
    bool SaveScene(const QString& fileName);
    // Fills the fields from a scene and runs the pass.
    void ShowScene(const TScene& scene);
    // The title of the scene last opened or chosen from the gallery; empty
    // when it has none.
    QString SceneTitle() const { return QString::fromStdString(Title); }

    QAction* OpenAction;
    QAction* SaveAction;
    QMenu* ExamplesMenu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AskAndOpen();
    void AskAndSave();
    void AcceptDrops(QWidget* widget);
    // Where the scene dialogs start: the folder of the last scene chosen in
    // them while it exists, else the documents folder, else the home folder.
    QString StartFolder() const;
    void NoteFolder(const QString& fileName);

    TSceneFields Fields;
    // The title of the scene last opened, kept when it is saved again.
    std::string Title;
    QString LastFolder;
};
