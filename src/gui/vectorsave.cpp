#include "gui/vectorsave.h"

#include <algorithm>
#include <vector>

#include <QFile>

#include "files/vectorfile.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"

bool IsVectorPictureName(const QString& fileName)
{
    return VectorFormatFromFileName(QFile::encodeName(fileName).toStdString()) != TVectorFormat::Unknown;
}

TOutcome<> WriteVectorPictureFile(const TPanelTexts& texts, TPassOptions options, int width, int height,
                                  const QString& fileName)
{
    if (options.Hidden == THiddenSurfaces::Exact)
        return TOutcome<>::Failure("exact hidden surfaces are decided pixel by pixel, but an SVG or PDF "
                                   "picture is whole polygons painted in order; uncheck Exact hidden "
                                   "surfaces, or save a PNG");
    options.Antialias = 1;
    // A scene of its own: the window's picture and state stay as they are.
    TDraw3D scratch;
    scratch.SetBitmapSize(width, height);
    std::vector<TPaintedTriangle> painted;
    scratch.Painted = &painted;
    TRecordingHost host;
    parasurf::Plocha(scratch, texts, host, options);
    if (!host.Errors.empty())
        return TOutcome<>::Failure(host.Errors.back());
    TVectorPicture picture{painted, width, height};
    std::copy(BackgroundColor, BackgroundColor + 3, picture.Background);
    const std::string path = QFile::encodeName(fileName).toStdString();
    return WriteVector(picture, path, VectorFormatFromFileName(path));
}
