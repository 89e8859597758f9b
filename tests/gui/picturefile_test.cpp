// The names the picture save proposes and completes, and why a save failed.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/picturefile.h"
#include "view/draw3d.h"

// Checks three helpers the picture save uses. WithPictureExtension adds .png only to a chosen name
// with no extension of its own. ProposedFileName starts a file of a given kind in that kind's
// standard folder, or in the home folder when that folder is absent. WritePictureFile's failure
// carries a readable reason. Each test walks a table of cases and names the failing case in its
// message.
class TestPictureFile : public QObject {
    Q_OBJECT

private slots:
    void AddsPngToANameWithoutExtension();
    void ProposesTheFolderOfEachKind();
    void FailureGivesTheReason();
};

void TestPictureFile::AddsPngToANameWithoutExtension()
{
    // Only the last part of the path counts. The dot in my.folder does not stop .png being added,
    // an upper-case or foreign extension is kept as it is, and an empty name stays empty.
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

void TestPictureFile::ProposesTheFolderOfEachKind()
{
    // The picture, the turning animation and the exported mesh each start
    // in the folder of their kind.
    struct Case {
        const char* name;
        const char* existing;  // the folder made under the home folder, if any
        QStandardPaths::StandardLocation kind;
        const char* file;
        const char* proposed;  // under the home folder
    } const cases[] = {
        {"picture, pictures folder", "Pictures", QStandardPaths::PicturesLocation, "parasurf.png",
         "/Pictures/parasurf.png"},
        {"picture, no pictures folder", nullptr, QStandardPaths::PicturesLocation, "parasurf.png",
         "/parasurf.png"},
        {"animation", "Pictures", QStandardPaths::PicturesLocation, "spin.webp", "/Pictures/spin.webp"},
        {"mesh, documents folder", "Documents", QStandardPaths::DocumentsLocation, "surface.obj",
         "/Documents/surface.obj"},
        {"mesh, pictures folder only", "Pictures", QStandardPaths::DocumentsLocation, "surface.obj",
         "/surface.obj"},
    };
    // Each case gets a fresh temporary HOME so the standard folders resolve under it alone.
    // XDG_CONFIG_HOME is cleared so no user folder settings redirect them, and the old HOME is put
    // back afterwards.
    const QByteArray oldHome = qgetenv("HOME");
    for (const Case& c : cases) {
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        // The last case makes only Pictures, so a documents-kind name falls back to the home
        // folder rather than to another kind's folder.
        if (c.existing)
            QVERIFY(QDir(home.path()).mkdir(QLatin1String(c.existing)));
        QVERIFY2(ProposedFileName(c.kind, QLatin1String(c.file)) == home.path() + QLatin1String(c.proposed),
                 c.name);
    }
    qputenv("HOME", oldHome);
}

void TestPictureFile::FailureGivesTheReason()
{
    QTemporaryDir dir;
    TDraw3D scene;
    // A 4 by 4 bitmap is enough to give the write something to save.
    scene.SetBitmapSize(4, 4);
    const QString target = dir.filePath(QStringLiteral("folder.png"));
    // A folder already sitting at the target's name makes the write fail, and Message must carry
    // the text "Is a directory". The second write, beside it, shows the scene itself can be
    // written.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    QCOMPARE(WritePictureFile(scene, target).Message(), std::string("Is a directory"));
    QVERIFY(WritePictureFile(scene, dir.filePath(QStringLiteral("fine.png"))).Ok());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("fine.png"))));
}

// No window is shown, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPictureFile)
#include "picturefile_test.moc"
