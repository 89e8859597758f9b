// The Surfaces window: the list changes the scene saved and drawn, its form
// edits the chosen surface, and a scene of several surfaces opens into the
// panel and the window and is drawn as the command line draws it.
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "scene/fields.h"
#include "scene/scenefile.h"
#include "gui/controlpanel.h"
#include "gui/scenemenu.h"
#include "gui/surfaceswindow.h"
#include "gui/viewwindow.h"
#include "guitest.h"

class TestSurfacesWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void MenuItemShowsTheWindow();
    void ListStepsChangeTheSceneSaved();
    void FormEditsTheChosenSurface();
    void SceneOfSeveralSurfacesIsDrawnAsTheCommandLine();
    void SceneRoundTripsThroughTheWindows();
    void MessageOfAFurtherSurfaceFocusesItsField();

private:
    TScene Saved();

    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
    TSurfacesWindow* Window = nullptr;
    TSceneMenu* Scenes = nullptr;
    QTemporaryDir Dir;
};

namespace {

TSurface Titled(const char* title, const char* fz)
{
    TSurface surface;
    surface.Title = title;
    surface.EditRovX = "r";
    surface.EditRovY = "s";
    surface.EditRovZ = fz;
    surface.EditR1 = "-1";
    surface.EditR2 = "1";
    surface.EditS1 = "-1";
    surface.EditS2 = "1";
    return surface;
}

// A saddle and the plane that touches it at the origin, seen from above so
// that each hides part of the other.
TScene SaddleAndPlane()
{
    TScene scene;
    scene.Title = "Saddle and plane";
    TSurface saddle = Titled("saddle", "r*r-s*s");
    saddle.Colour = TColouring::Height;
    TSurface plane = Titled("plane", "0.1*r");
    plane.Sides.Front = {200, 40, 40};
    SetSceneSurfaces(scene, {saddle, plane});
    scene.Texts.EditBeta = "35";
    scene.Texts.EditD = "8";
    return scene;
}

std::vector<std::string> Titles(const std::vector<TSurface>& surfaces)
{
    std::vector<std::string> titles;
    for (const TSurface& surface : surfaces)
        titles.push_back(surface.Title);
    return titles;
}

}  // namespace

void TestSurfacesWindow::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
    Window = Panel->Surfaces;
    Scenes = Panel->findChild<TSceneMenu*>();
    QVERIFY(Window && Window->parent() == Draw3D && Scenes);
}

void TestSurfacesWindow::cleanup()
{
    Panel.reset();
    Errors.reset();
}

TScene TestSurfacesWindow::Saved()
{
    const QString fileName = Dir.filePath(QStringLiteral("saved.parasurf.json"));
    if (!Scenes->SaveScene(fileName))
        return {};
    const TOutcome<TScene> read = ReadSceneFile(fileName.toStdString());
    return read.Ok() ? read.Value() : TScene();
}

void TestSurfacesWindow::MenuItemShowsTheWindow()
{
    QAction* item = nullptr;
    for (QAction* action : Draw3D->actions())
        if (action->text() == QStringLiteral("Surfaces\u2026"))
            item = action;
    QVERIFY(item);
    QVERIFY(!Window->isVisible());
    item->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Window));
    // Not modal: the panel still takes typing.
    QVERIFY(!Window->isModal());
    QCOMPARE(Window->Rows->count(), 0);
    QVERIFY(!Window->RemoveButton->isEnabled() && !Window->Edit(&TSurface::EditRovX)->isEnabled());
}

void TestSurfacesWindow::ListStepsChangeTheSceneSaved()
{
    struct Case {
        const char* name;
        int chosen;                // the row chosen before the button
        QPushButton* TSurfacesWindow::*button;
        std::vector<std::string> titles;  // the further surfaces saved after it
        int chosenAfter;
    } const cases[] = {
        {"add after the last", 0, &TSurfacesWindow::AddButton, {"a", "b", "c", ""}, 3},
        {"remove the middle", 1, &TSurfacesWindow::RemoveButton, {"a", "c"}, 1},
        {"remove the last", 2, &TSurfacesWindow::RemoveButton, {"a", "b"}, 1},
        {"up", 2, &TSurfacesWindow::UpButton, {"a", "c", "b"}, 1},
        {"up from the top stays", 0, &TSurfacesWindow::UpButton, {"a", "b", "c"}, 0},
        {"down", 0, &TSurfacesWindow::DownButton, {"b", "a", "c"}, 1},
        {"down from the bottom stays", 2, &TSurfacesWindow::DownButton, {"a", "b", "c"}, 2},
    };
    for (const Case& c : cases) {
        Window->SetSurfaces({Titled("a", "r"), Titled("b", "s"), Titled("c", "r*s")});
        Window->Choose(c.chosen);
        (Window->*c.button)->click();
        QVERIFY2(Titles(Window->Surfaces()) == c.titles, c.name);
        QVERIFY2(Titles(Saved().Further) == c.titles, c.name);
        QVERIFY2(Window->Chosen() == c.chosenAfter, c.name);
        // Each row is numbered as the scene counts its surfaces.
        for (int row = 0; row < Window->Rows->count(); ++row)
            QVERIFY2(Window->Rows->item(row)->text().startsWith(QStringLiteral("%1: ").arg(row + 2)), c.name);
    }
    // The scene holds at most MaxSurfaces, the panel's one among them.
    Window->SetSurfaces({});
    for (size_t i = 0; i < MaxSurfaces + 2; ++i)
        Window->AddButton->click();
    QCOMPARE(Window->Surfaces().size(), MaxSurfaces - 1);
    QVERIFY(!Window->AddButton->isEnabled());
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

void TestSurfacesWindow::FormEditsTheChosenSurface()
{
    Window->SetSurfaces({Titled("a", "r"), Titled("b", "s")});
    Window->show();
    Window->Choose(1);
    QLineEdit* fz = Window->Edit(&TSurface::EditRovZ);
    QCOMPARE(fz->text(), QStringLiteral("s"));
    fz->selectAll();
    QTest::keyClicks(fz, QStringLiteral("r*s/2"));
    QTest::keyClicks(Window->Edit(&TSurface::Title), QStringLiteral("!"));
    Window->Colour->setCurrentIndex(Window->Colour->findData(QStringLiteral("r")));
    // A colour half typed keeps the last whole one; a whole one is taken.
    Window->Front->selectAll();
    QTest::keyClicks(Window->Front, QStringLiteral("#12"));
    Window->Back->selectAll();
    QTest::keyClicks(Window->Back, QStringLiteral("#0A0b0c"));
    const TSurface& edited = Window->Surfaces()[1];
    QCOMPARE(edited.EditRovZ, std::string("r*s/2"));
    QCOMPARE(edited.Title, std::string("b!"));
    QCOMPARE(edited.Colour, TColouring::R);
    QVERIFY(edited.Sides.Front == TSideColours().Front);
    QVERIFY((edited.Sides.Back == TRgbColour{10, 11, 12}));
    QCOMPARE(Window->Rows->item(1)->text(), QStringLiteral("3: b!"));
    // The other surface is untouched, and choosing it shows its own texts.
    QCOMPARE(Window->Surfaces()[0].EditRovZ, std::string("r"));
    Window->Choose(0);
    QCOMPARE(fz->text(), QStringLiteral("r"));
    QCOMPARE(Window->Colour->currentData().toString(), QStringLiteral("sides"));
    QCOMPARE(Saved().Further[1].EditRovZ, std::string("r*s/2"));
}

void TestSurfacesWindow::SceneOfSeveralSurfacesIsDrawnAsTheCommandLine()
{
    struct Case {
        const char* name;
        std::vector<std::string> options;  // the view menu's, as the command line's
    } const cases[] = {
        {"painter", {}},
        {"exact", {"--hidden", "exact"}},
    };
    const QString fileName = Dir.filePath(QStringLiteral("two.parasurf.json"));
    QVERIFY(WriteSceneFile(fileName.toStdString(), SaddleAndPlane()).Ok());
    for (const Case& c : cases) {
        Draw3D->ExactHiddenSurfaces->setChecked(!c.options.empty());
        QVERIFY(Scenes->OpenScene(fileName));
        QCOMPARE(Window->Surfaces().size(), size_t(1));
        QCOMPARE(Window->Rows->item(0)->text(), QStringLiteral("2: plane"));
        QCOMPARE(Panel->EditRovZ->text(), QStringLiteral("r*r-s*s"));
        QStringList options{QStringLiteral("--scene"), fileName};
        for (const std::string& option : c.options)
            options.append(QString::fromStdString(option));
        const QByteArray expected = RenderWithCli(options);
        QVERIFY2(!expected.isEmpty(), c.name);
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == expected, c.name);
        // The plane is drawn: without it the picture differs.
        Window->SetSurfaces({});
        Panel->Plocha();
        QVERIFY2(SurfaceRgb(Draw3D->Scene) != expected, c.name);
    }
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

void TestSurfacesWindow::SceneRoundTripsThroughTheWindows()
{
    TScene scene = SaddleAndPlane();
    // The first surface's own title and side colours have no field in the
    // panel; they are kept all the same.
    scene.SurfaceTitle = "the saddle";
    scene.Sides.Back = {1, 2, 3};
    scene.Further.push_back(Titled("", "r-s"));
    const QString fileName = Dir.filePath(QStringLiteral("three.parasurf.json"));
    QVERIFY(WriteSceneFile(fileName.toStdString(), scene).Ok());
    QVERIFY(Scenes->OpenScene(fileName));
    QCOMPARE(Window->Rows->item(1)->text(), QStringLiteral("3: r; s; r-s"));
    const TOutcome<std::string> written = SceneToJson(scene), again = SceneToJson(Saved());
    QVERIFY(written.Ok() && again.Ok());
    QCOMPARE(again.Value(), written.Value());
    // A scene of one surface empties the list and is saved in the old format.
    QVERIFY(WriteSceneFile(fileName.toStdString(), TScene()).Ok());
    QVERIFY(Scenes->OpenScene(fileName));
    QCOMPARE(Window->Rows->count(), 0);
    QCOMPARE(SceneFormatOf(Saved()), SceneFormat);
}

void TestSurfacesWindow::MessageOfAFurtherSurfaceFocusesItsField()
{
    Window->SetSurfaces({Titled("a", "r"), Titled("b", "s+*r")});
    Panel->Plocha();
    QCOMPARE(Errors->Messages.size(), 1);
    QVERIFY2(Errors->Places[0].contains(QStringLiteral("surface 3 (b)")), qPrintable(Errors->Places[0]));
    QVERIFY(Window->isVisible());
    QCOMPARE(Window->Chosen(), 1);
    QLineEdit* fz = Window->Edit(&TSurface::EditRovZ);
    QTRY_COMPARE(QApplication::focusWidget(), fz);
    // A message of the panel's own surface still points into the panel.
    Errors->Messages.clear();
    Window->SetSurfaces({Titled("a", "r")});
    Panel->EditRovX->setText(QStringLiteral("r+*s"));
    Panel->Plocha();
    QCOMPARE(Errors->Messages.size(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), Panel->EditRovX);
}

QTEST_MAIN(TestSurfacesWindow)
#include "surfaceswindow_test.moc"
