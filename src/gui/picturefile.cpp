#include "gui/picturefile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/imagefile.h"
#include "app/safefile.h"
#include "view/draw3d.h"

QString ProposedPictureName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("parasurf.png"));
}

QString WithPictureExtension(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QStringLiteral(".png");
}

QString AskPictureFileName(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Save picture as"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PNG images (*.png)"));
    // The dialog adds the suffix itself, so it can ask before overwriting the
    // file that will really be written.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    const QFileInfo proposed(ProposedPictureName());
    dialog.setDirectory(proposed.path());
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return WithPictureExtension(dialog.selectedFiles().constFirst());
}

QString WritePictureFile(const TDraw3D& scene, const QString& fileName)
{
    std::vector<uint8_t> bytes;
    if (const std::string error = EncodeImage(scene, ImageFormat::Png, bytes); !error.empty())
        return QString::fromStdString(error);
    return QString::fromStdString(WriteFileSafely(QFile::encodeName(fileName).toStdString(), bytes).Reason);
}
