/*
 * Checks that the options can be drawn as vectors, then draws the panel's texts again into a fresh
 * TDraw3D of the given size. WriteVectorFile receives the path, the format taken from the name, a
 * pass to run and an optional frame. When there is a frame, it sees each sampled batch of quads
 * through the recording host.
 */
#include "gui/vectorsave.h"

#include <QFile>

#include "files/vectorfile.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"

bool IsVectorPictureName(const QString& fileName)
{
    // Decides from the encoded name alone; no file is opened.
    return VectorFormatFromFileName(QFile::encodeName(fileName).toStdString()) != TVectorFormat::Unknown;
}

TOutcome<> WriteVectorPictureFile(const TPanelTexts& texts, TPassOptions options, int width, int height,
                                  const QString& fileName, const std::optional<std::string>& frameTitle)
{
    if (const TOutcome<> drawable = CheckVectorOptions(options); !drawable.Ok())
        return drawable;
    // Antialias 1 means a single sample, so no smoothing is drawn.
    options.Antialias = 1;
    // A scene of its own: the window's picture and state stay as they are.
    TDraw3D scratch;
    scratch.SetBitmapSize(width, height);
    const std::string path = QFile::encodeName(fileName).toStdString();
    std::optional<TPictureFrame> frame;
    if (frameTitle)
        frame.emplace(*frameTitle);
    TPictureFrame* const framed = frame ? &*frame : nullptr;
    return WriteVectorFile(
        path, VectorFormatFromFileName(path), scratch,
        [&] {
            TRecordingHost host;
            if (framed)
                host.OnSampled = [framed](TDraw3D& view, std::span<const TQuad> quads, const TPaletteRange& palette) {
                    framed->Sampled(view, quads, palette);
                };
            parasurf::Plocha(scratch, texts, host, options);
            // Only the last recorded error becomes the failure's message.
            return host.Errors.empty() ? TOutcome<>() : TOutcome<>::Failure(host.Errors.back());
        },
        framed);
}
