#include "guitest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/fields.h"
#include "gui/errorbox.h"
#include "view/draw3d.h"

TErrorBoxRecorder::TErrorBoxRecorder()
{
    ErrorBox = [this](const QString& text) { Messages.append(text); };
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
    QStringList options;
    // "--x1=-1.7" keeps a leading minus from reading as an option.
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            options.append(QStringLiteral("--%1=%2").arg(QString::fromLatin1(field.Option),
                                                         QString::fromStdString(panel.*field.Member)));
    return RenderWithCli(options);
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
    const QByteArray header = "P6\n500 500\n255\n";
    if (!ppm.startsWith(header)) {
        qWarning("unexpected picture header");
        return {};
    }
    return ppm.mid(header.size());
}
