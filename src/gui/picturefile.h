#pragma once
// Saving the view's picture from the desktop program: the name the save
// dialog proposes, the name it returns, and the write itself.
#include <functional>

#include <QHash>
#include <QStandardPaths>
#include <QString>

#include "platform/outcome.h"

class QWidget;
class TDraw3D;

// name in the user's folder of that kind (the home folder when the system
// names none or it does not exist): where a save dialog starts.
QString ProposedFileName(QStandardPaths::StandardLocation folder, const QString& name);

// The name with ".png" added when it has no extension of its own.
QString WithPictureExtension(const QString& fileName);

// Where the view menu's save dialogs start and the name they propose: the
// folder a file of that kind was last saved in while it still exists, else
// the user's folder of the kind; and the scene's title as the name when the
// scene has one. Owned by the view window, handed to its menus.
class TSavePlaces {
public:
    // name's stem replaced by the scene's title when there is one, in the
    // folder of `kind`: "spin.webp" becomes "Klein bottle.webp".
    QString Proposed(QStandardPaths::StandardLocation kind, const QString& name) const;
    // A file of `kind` was saved as fileName.
    void Note(QStandardPaths::StandardLocation kind, const QString& fileName);
    // The scene's title, empty when it has none.
    std::function<QString()> SceneTitle;

private:
    QHash<int, QString> Folders;
};

// Asks for a file name in a save dialog; empty when the user cancelled.
QString AskPictureFileName(QWidget* parent, TSavePlaces& places);

// Writes the whole surface as a PNG file, replacing an existing one only once
// the new one is complete; a failure's message is the bare reason ("Is a
// directory"), for the error box to put into its sentence.
TOutcome<> WritePictureFile(const TDraw3D& scene, const QString& fileName);
