#pragma once
// The view window: holds the one scene and shows its picture. Closing it only
// hides it; the next Start brings it back.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "pass/passoptions.h"
#include "platform/outcome.h"
#include "gui/drawaround.h"
#include "gui/picturefile.h"
#include "view/draw3d.h"

class QAction;
class QFrame;
class TExportMenu;
class TImageControl;
class TLanguageMenu;
class TLookMenu;

class TViewWindow : public QWidget {
public:
    TViewWindow();

    // Sizes the scene's surface and the panel and image that show it.
    void SizePicture(int width, int height);
    // Gives the surface the client area's size when it has another, keeping
    // what it shows in its top-left corner: the next pass draws at that size.
    void FitPicture();
    // Writes the whole surface as a PNG file, or for a name ending in .svg or
    // .pdf the panel's scene drawn again as polygons; a failed write goes to
    // the error box with its reason, and an existing file stays as it was.
    bool SavePicture(const QString& fileName);
    // How the next pass runs, as the window's menu has it set.
    TPassOptions PassOptions() const;
    // The frame's title (the scene's) when the menu's Axes item asks for a
    // frame; none when it does not.
    std::optional<std::string> FrameTitle() const;

    TDraw3D Scene;
    QFrame* Panel;
    TImageControl* Image;
    QAction* ExactHiddenSurfaces;  // checkable; toggling it calls for a new pass
    TDrawAround DrawAround;
    TExportMenu* Export;  // the Grid submenu and the two exports
    TLookMenu* Look;      // the Smooth edges and Colour submenus
    TLanguageMenu* Language;  // the language of the messages
    // Where the menu's save dialogs start and what they propose.
    TSavePlaces SavePlaces;
    // Puts the scene's further surfaces into a pass's options.
    std::function<void(TPassOptions&)> SceneSurfaces;
    // Called when FitPicture has given the surface a new size.
    std::function<void()> PictureResized;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AskAndSavePicture();
    // The vector picture's outcome; none when a fault ended the drawing,
    // which the error box has shown.
    std::optional<TOutcome<>> SaveVectorPicture(const QString& fileName);
};

// The view window, which holds the one scene; created and owned by the control panel.
extern TViewWindow* Draw3D;
