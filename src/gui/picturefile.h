#pragma once
// Saving the view's picture from the desktop program: the name the save
// dialog proposes, the name it returns, and the write itself.
#include <QStandardPaths>
#include <QString>

#include "platform/outcome.h"

class QWidget;
class TDraw3D;

// name in the user's folder of that kind (the home folder when the system
// names none or it does not exist): where a save dialog starts.
QString ProposedFileName(QStandardPaths::StandardLocation folder, const QString& name);

// parasurf.png in the user's pictures folder.
QString ProposedPictureName();

// The name with ".png" added when it has no extension of its own.
QString WithPictureExtension(const QString& fileName);

// Asks for a file name in a save dialog; empty when the user cancelled.
QString AskPictureFileName(QWidget* parent);

// Writes the whole surface as a PNG file, replacing an existing one only once
// the new one is complete; a failure's message is the bare reason ("Is a
// directory"), for the error box to put into its sentence.
TOutcome<> WritePictureFile(const TDraw3D& scene, const QString& fileName);
