// The view window's Grid submenu and its two exports.
#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/exportmenu.h"
#include "gui/viewwindow.h"
#include "guitest.h"

constexpr int32_t GridSides[][2] = {{80, 20}, {160, 40}, {320, 80}, {640, 160}};

class TestExportMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void GridSubmenuChoosesThePassGrid();
    void ExportsTheSurfaceOrReportsWhyNot();
    void SavesAnAnimationOrReportsWhyNot();

private:
    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestExportMenu::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
}

void TestExportMenu::cleanup()
{
    Panel.reset();
    Errors.reset();
}

void TestExportMenu::GridSubmenuChoosesThePassGrid()
{
    const QList<QAction*> grids = Draw3D->Export->Grid->actions();
    QStringList names;
    for (QAction* action : grids)
        names << action->text();
    QCOMPARE(names, QStringList({"80 x 20", "160 x 40", "320 x 80", "640 x 160"}));
    QVERIFY(grids[0]->isChecked());
    QCOMPARE(Draw3D->PassOptions().GridR, 80);
    QCOMPARE(Draw3D->PassOptions().GridS, 20);

    // Before the first Start there is no picture to draw again: the choice
    // waits for Start. After it, a choice draws the picture again at once.
    const QByteArray before = SurfaceRgb(Draw3D->Scene);
    grids[1]->trigger();
    QCOMPARE(SurfaceRgb(Draw3D->Scene), before);
    struct Case {
        const char* name;
        int grid;         // the submenu's item
        bool clickStart;  // else choose the item
        int32_t quads;
    } const cases[] = {
        {"Start on 160 x 40", 1, true, 160 * 41},
        {"80 x 20 chosen", 0, false, 80 * 21},
        {"320 x 80 chosen", 2, false, 321 * 80},
    };
    for (const Case& c : cases) {
        if (c.clickStart)
            Panel->Start_Button->click();
        else
            grids[c.grid]->trigger();
        TDraw3D expected;
        expected.SetBitmapSize(ViewSide, ViewSide);
        TRecordingHost host;
        TPassOptions options;
        options.GridR = GridSides[c.grid][0];
        options.GridS = GridSides[c.grid][1];
        QCOMPARE(parasurf::Plocha(expected, Panel->Texts(), host, options), c.quads);
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == SurfaceRgb(expected), c.name);
    }
    QVERIFY(Errors->Messages.isEmpty());
}

void TestExportMenu::ExportsTheSurfaceOrReportsWhyNot()
{
    QTemporaryDir dir;
    const QString stl = dir.filePath(QStringLiteral("band.stl"));
    QVERIFY(Draw3D->Export->ExportSurface(stl, Draw3D->PassOptions()));
    QCOMPARE(QFile(stl).size(), qint64(84 + 50 * 2 * 80 * 20));
    // The grid the submenu has chosen is the grid of the export.
    Draw3D->Export->Grid->actions()[1]->trigger();
    const QString fine = dir.filePath(QStringLiteral("fine.stl"));
    QVERIFY(Draw3D->Export->ExportSurface(fine, Draw3D->PassOptions()));
    QCOMPARE(QFile(fine).size(), qint64(84 + 50 * 2 * 160 * 40));
    QVERIFY(Errors->Messages.isEmpty());

    Panel->EditRovZ->setText(QStringLiteral("sin r"));
    const QString obj = dir.filePath(QStringLiteral("bad.obj"));
    QVERIFY(!Draw3D->Export->ExportSurface(obj, Draw3D->PassOptions()));
    QCOMPARE(Errors->Messages, QStringList({QStringLiteral("Chybny vyraz")}));
    QVERIFY(!QFile::exists(obj));
}

void TestExportMenu::SavesAnAnimationOrReportsWhyNot()
{
    QTemporaryDir dir;
    TAnimation animation;
    animation.Panel = Panel->Texts();
    animation.Width = animation.Height = 60;
    animation.Frames = 3;
    const QString spin = dir.filePath(QStringLiteral("spin.webp"));
    QVERIFY(Draw3D->Export->SaveAnimation(spin, animation));
    QVERIFY(QFile(spin).size() > 100);

    animation.Panel.EditAlfa = QStringLiteral("-120").toStdString();  // frame 1 turns it to 0
    const QString faulty = dir.filePath(QStringLiteral("faulty.webp"));
    QVERIFY(!Draw3D->Export->SaveAnimation(faulty, animation));
    QCOMPARE(Errors->Messages.size(), 1);
    QVERIFY(!QFile::exists(faulty));
}

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TestExportMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "exportmenu_test.moc"
