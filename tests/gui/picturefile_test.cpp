// The names the picture save proposes and completes, and why a save failed.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/picturefile.h"
#include "view/draw3d.h"

class TestPictureFile : public QObject {
    Q_OBJECT

private slots:
    void AddsPngToANameWithoutExtension();
    void ProposesThePicturesFolder();
    void FailureGivesTheReason();
};

void TestPictureFile::AddsPngToANameWithoutExtension()
{
    struct Case {
        QString chosen, written;
    } const cases[] = {
        {"/tmp/shot", "/tmp/shot.png"},
        {"/tmp/shot.png", "/tmp/shot.png"},
        {"/tmp/shot.PNG", "/tmp/shot.PNG"},
        {"/tmp/shot.ppm", "/tmp/shot.ppm"},
        {"/tmp/my.folder/shot", "/tmp/my.folder/shot.png"},
        {"", ""},
    };
    for (const Case& c : cases)
        QVERIFY2(WithPictureExtension(c.chosen) == c.written, qPrintable(c.chosen));
}

void TestPictureFile::ProposesThePicturesFolder()
{
    struct Case {
        const char* name;
        bool picturesExists;
        const char* proposed;  // under the home folder
    } const cases[] = {
        {"pictures folder", true, "/Pictures/parasurf.png"},
        {"no pictures folder", false, "/parasurf.png"},
    };
    const QByteArray oldHome = qgetenv("HOME");
    for (const Case& c : cases) {
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        if (c.picturesExists)
            QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
        QVERIFY2(ProposedPictureName() == home.path() + QLatin1String(c.proposed), c.name);
    }
    qputenv("HOME", oldHome);
}

void TestPictureFile::FailureGivesTheReason()
{
    QTemporaryDir dir;
    TDraw3D scene;
    scene.SetBitmapSize(4, 4);
    const QString target = dir.filePath(QStringLiteral("folder.png"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    QCOMPARE(WritePictureFile(scene, target).Message(), std::string("Is a directory"));
    QVERIFY(WritePictureFile(scene, dir.filePath(QStringLiteral("fine.png"))).Ok());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("fine.png"))));
}

QTEST_GUILESS_MAIN(TestPictureFile)
#include "picturefile_test.moc"
