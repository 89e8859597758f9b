#pragma once
// The view window's menu items beyond the picture: the Grid submenu, "Export
// surface…" and "Save turning animation…".
#include <functional>

#include <QObject>
#include <QSize>
#include <QString>

#include "files/animation.h"
#include "gui/picturefile.h"

class QAction;
class QActionGroup;
class QWidget;

class TExportMenu : public QObject {
public:
    // Adds the items to window's actions, after whatever it has already.
    explicit TExportMenu(QWidget* window);

    // Sets the grid the submenu has checked.
    void ApplyTo(TPassOptions& options) const;

    // The sixteen texts the exports sample, with the grid the options give;
    // the control panel supplies them.
    std::function<TPanelTexts()> PanelTexts;
    // The options the window's own passes run with (hidden surfaces, drawing
    // around errors, the grid), and the size of its picture in pixels; the
    // window supplies them.
    std::function<TPassOptions()> PassOptions;
    std::function<QSize()> PictureSize;
    // Stops the window's running pass and holds new ones (true), or lets
    // them run again (false): the exports sample on the windows' thread into
    // the one quad store the window's passes use.
    std::function<void(bool)> HoldPasses;
    // A message in the language the window's menu has chosen.
    std::function<QString(const std::string&)> Said = [](const std::string& message) {
        return QString::fromStdString(message);
    };
    // Where the dialogs start and what they propose; the view's own.
    TSavePlaces* Places = nullptr;

    // The two exports without their file dialogs; a message or a fault goes
    // to the error box. They draw nothing in the window.
    bool ExportSurface(const QString& fileName, const TPassOptions& options);
    bool SaveAnimation(const QString& fileName, const TAnimation& animation);

    QActionGroup* Grid;  // one checkable action a grid, 80 x 20 first

    // Holds the window's passes for as long as it lives.
    struct THold {
        const std::function<void(bool)>& HoldPasses;
        explicit THold(const TExportMenu& menu) : HoldPasses(menu.HoldPasses)
        {
            if (HoldPasses)
                HoldPasses(true);
        }
        ~THold()
        {
            if (HoldPasses)
                HoldPasses(false);
        }
    };

private:
    void AskAndExportSurface();
    void AskAndSaveAnimation();

    QWidget* Window;
};

// The name with the extension of the mesh type chosen in the dialog added
// when it has no extension of its own.
QString WithMeshExtension(const QString& fileName, const QString& chosenFilter);

// The name with ".webp" added unless it is one already or a pattern of
// numbered PNG files.
QString WithAnimationExtension(const QString& fileName);

// The panel's label of the field an animation turns, as the dialog offers it.
QString AnimationTurnLabel(TTurn turn);
