#include "guitest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/errorbox.h"
#include "view/draw3d.h"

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
        for (int x = 0; x < scene.BitmapWidth(); ++x, pixel += 3) {
            rgb.append(static_cast<char>(pixel[2]));
            rgb.append(static_cast<char>(pixel[1]));
            rgb.append(static_cast<char>(pixel[0]));
        }
    }
    return rgb;
}

QByteArray RenderWithCli(const TPanelTexts& panel)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("surface.ppm"));
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    // "--x1=-1.7" keeps a leading minus from reading as an option.
    const QStringList args = {
        QStringLiteral("render"), QStringLiteral("-o"), fileName,
        "--fx=" + text(panel.EditRovX), "--fy=" + text(panel.EditRovY),
        "--fz=" + text(panel.EditRovZ), "--alpha=" + text(panel.EditAlfa),
        "--beta=" + text(panel.EditBeta), "--dist=" + text(panel.EditD),
        "--light-alpha=" + text(panel.EditAlfaLight), "--light-beta=" + text(panel.EditBetaLight),
        "--x1=" + text(panel.EditX1), "--x2=" + text(panel.EditX2), "--y1=" + text(panel.EditY1),
        "--r1=" + text(panel.EditR1), "--r2=" + text(panel.EditR2),
        "--s1=" + text(panel.EditS1), "--s2=" + text(panel.EditS2)};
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
    const QByteArray header = "P6\n500 500\n255\n";
    if (!ppm.startsWith(header)) {
        qWarning("unexpected picture header");
        return {};
    }
    return ppm.mid(header.size());
}
