#include "guitest.h"

#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include "scene/fields.h"
#include "gui/errorbox.h"
#include "gui/passrunner.h"
#include "gui/viewwindow.h"
#include "view/draw3d.h"

namespace {

// The tests look at a pass's picture right after the click that asked for
// it, so every request waits for its pass; a test of what happens while a
// pass runs turns this off for its time.
const bool WaitsForPasses = [] {
    TPassRunner::AfterRequest = [](TPassRunner& runner) { runner.WaitForIdle(); };
    return true;
}();

}  // namespace

TErrorBoxRecorder::TErrorBoxRecorder()
{
    ErrorBox = [this](const QString& text) {
        Messages.append(text);
        const TErrorBoxPlace* place = ErrorBoxPlace();
        Places.append(place != nullptr ? place->Text : QString());
    };
}

TErrorBoxRecorder::~TErrorBoxRecorder()
{
    ErrorBox = [](const QString& text) { qWarning("unexpected error box: %s", qPrintable(text)); };
}

QByteArray SurfaceRgb(const TDraw3D& scene)
{
    QByteArray rgb;
    rgb.reserve(scene.BitmapWidth() * scene.BitmapHeight() * 3);
    for (int y = 0; y < scene.BitmapHeight(); ++y) {
        const uint8_t* pixel = scene.ScanLine(y);
        for (int x = 0; x < scene.BitmapWidth(); ++x, pixel += scene.PixelBytes()) {
            rgb.append(static_cast<char>(pixel[2]));
            rgb.append(static_cast<char>(pixel[1]));
            rgb.append(static_cast<char>(pixel[0]));
        }
    }
    return rgb;
}

QByteArray RenderWithCli(const TPanelTexts& panel, const QStringList& further)
{
    QStringList options;
    // "--x1=-1.7" keeps a leading minus from reading as an option.
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            options.append(QStringLiteral("--%1=%2").arg(QString::fromLatin1(field.Option),
                                                         QString::fromStdString(panel.*field.Member)));
    return RenderWithCli(options + further);
}

QByteArray RenderWithCli(const QStringList& options)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("surface.ppm"));
    const QStringList args = QStringList{QStringLiteral("render"), QStringLiteral("-o"), fileName} + options;
    QProcess cli;
    cli.start(qEnvironmentVariable("PARASURF_CLI"), args);
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit
        || cli.exitCode() != 0) {
        qWarning("parasurf-cli failed: %s", cli.readAllStandardError().constData());
        return {};
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ppm = file.readAll();
    // "P6", the size and the largest value, each ended by a newline.
    qsizetype start = 0;
    for (int line = 0; line < 3 && start >= 0; ++line)
        start = ppm.indexOf('\n', start) + 1;
    if (!ppm.startsWith("P6\n") || start <= 0) {
        qWarning("unexpected picture header");
        return {};
    }
    return ppm.mid(start);
}

bool ScreenShowsSurface(TViewWindow& view)
{
    const QImage shown = view.screen()->grabWindow(view.winId()).toImage();
    const TDraw3D& scene = view.Scene;
    if (shown.width() < scene.BitmapWidth() || shown.height() < scene.BitmapHeight())
        return false;
    for (int y = 1; y < scene.BitmapHeight(); ++y)
        for (int x = 1; x < scene.BitmapWidth(); ++x) {
            const uint8_t* pixel = scene.ScanLine(y - 1) + scene.PixelBytes() * (x - 1);
            if (shown.pixel(x, y) != qRgb(pixel[2], pixel[1], pixel[0]))
                return false;
        }
    return true;
}

pid_t ForkTestProgram()
{
    // The child has none of the parent's threads, but Qt's thread pool, which
    // converts large images while they are painted, would still count the
    // parent's idle threads as its own, hand the child's work to one of them
    // and wait for ever. Ended and removed first, there are none to count.
    QThreadPool::globalInstance()->waitForDone();
    return fork();
}
