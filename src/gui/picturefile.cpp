/*
 * Builds the names a picture save proposes and writes the picture. TSavePlaces chooses where a
 * save dialog starts: the scene's title as the stem, in the folder last noted for that kind while
 * it still exists, else the system's folder of that kind, else the home folder. AskPictureFileName
 * adds ".png" to a bare name and notes its folder for the next save. WritePictureFile encodes the
 * scene as PNG and hands the bytes to WriteFileSafely.
 */
#include "gui/picturefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "files/imagefile.h"
#include "platform/safefile.h"
#include "gui/filedialog.h"
#include "view/draw3d.h"

QString ProposedFileName(QStandardPaths::StandardLocation kind, const QString& name)
{
    QString folder = QStandardPaths::writableLocation(kind);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

QString WithPictureExtension(const QString& fileName)
{
    // An empty name from a cancelled dialog stays empty, so the caller can still tell a cancel. A
    // name with any suffix, such as "a.svg", is kept as it is.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QStringLiteral(".png");
}

QString TSavePlaces::Proposed(QStandardPaths::StandardLocation kind, const QString& name) const
{
    QString proposed = name;
    const QString stem = SceneTitle ? TitleAsFileStem(SceneTitle()) : QString();
    // Keeps name's text from its first dot onward: the stem "Klein bottle" with "spin.webp" gives
    // "Klein bottle.webp".
    if (!stem.isEmpty())
        proposed = stem + name.mid(name.indexOf(QLatin1Char('.')));
    const QString folder = Folders.value(kind);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return QDir(folder).filePath(proposed);
    return ProposedFileName(kind, proposed);
}

void TSavePlaces::Note(QStandardPaths::StandardLocation kind, const QString& fileName)
{
    if (!fileName.isEmpty())
        Folders.insert(kind, QFileInfo(fileName).absolutePath());
}

QString AskPictureFileName(QWidget* parent, TSavePlaces& places)
{
    // The dialog adds the suffix itself, so it can ask before overwriting the
    // file that will really be written.
    // With each filter the dialog adds that filter's suffix instead.
    const QString fileName = WithPictureExtension(AskFileName(
        parent, {QStringLiteral("Save picture as"), places.Proposed(QStandardPaths::PicturesLocation,
                                                                    QStringLiteral("parasurf.png")),
                 QStringLiteral("PNG images (*.png);;SVG pictures (*.svg);;PDF documents (*.pdf)"), true,
                 QStringLiteral("png")}));
    // Note ignores an empty name, so a cancelled dialog keeps the folder noted before.
    places.Note(QStandardPaths::PicturesLocation, fileName);
    return fileName;
}

TOutcome<> WritePictureFile(const TDraw3D& scene, const QString& fileName)
{
    const TOutcome<std::vector<uint8_t>> bytes = EncodeImage(scene, TImageFormat::Png);
    if (!bytes.Ok())
        return TOutcome<>::Failure(bytes.Message());
    // encodeName turns the name into the file system's local 8-bit form.
    const std::string path = QFile::encodeName(fileName).toStdString();
    const TOutcome<> written = WriteFileSafely(path, bytes.Value());
    if (written.Ok())
        return {};
    // The path is passed along so FailureReason can shape the message.
    return TOutcome<>::Failure(FailureReason(written, path));
}
