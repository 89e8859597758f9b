#pragma once
// Scenes in the desktop program: Open scene…, Save scene as… and the Examples
// submenu in the view window's right-click menu, their shortcuts in both
// windows, and opening a scene file dropped onto either window.
#include <string>

#include <QObject>
#include <QString>

#include "scene/scenefile.h"

class QAction;
class QMenu;
class TControl_Panel;
class TViewWindow;

class TSceneMenu : public QObject {
    Q_OBJECT

public:
    TSceneMenu(TControl_Panel& panel, TViewWindow& view);

    // Fills the fields from the file and runs the pass. A file that is not a
    // valid scene goes to the error box and changes no field.
    bool OpenScene(const QString& fileName);
    // Writes the fields (all but the derived y limit) as a scene file,
    // replacing an old one only once the new one is complete.
    bool SaveScene(const QString& fileName);
    // Fills the fields from a scene and runs the pass.
    void ShowScene(const TScene& scene);

    QAction* OpenAction;
    QAction* SaveAction;
    QMenu* ExamplesMenu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AskAndOpen();
    void AskAndSave();
    void AcceptDrops(QWidget* widget);

    TControl_Panel& Panel;
    TViewWindow& View;
    // The title of the scene last opened, kept when it is saved again.
    std::string Title;
};
