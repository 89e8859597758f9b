// The view window's Smooth edges and Colour submenus, the picture saved as
// SVG or PDF, and the colouring a scene file keeps.
#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "files/vectorfile.h"
#include "gui/controlpanel.h"
#include "gui/filedialog.h"
#include "gui/lookmenu.h"
#include "gui/scenemenu.h"
#include "gui/viewwindow.h"
#include "dialoganswer.h"
#include "guitest.h"

// The look menu tests compare the view's pixels with render from the command line, under the same
// options.
class TestLookMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void SubmenusHoldTheirChoices();
    void EachChoiceDrawsThePictureAgainAsTheCommandLine();
    void SavePictureWritesPngSvgOrPdf();
    void ExactHiddenSurfacesAreNotSavedAsPolygons();
    void FilterGivesTheSuffix();
    void ScenesKeepTheColouring();
    void AxesItemFramesThePictureAsTheCommandLine();

private:
    QAction* Choice(QActionGroup* group, const QString& text) const;
    QByteArray ReadAll(const QString& path) const;

    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestLookMenu::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
}

// Messages are not checked here; each test checks the recorder itself where it should be empty.
void TestLookMenu::cleanup()
{
    Panel.reset();
    Errors.reset();
}

// Returns nullptr when no item in the group has that text.
QAction* TestLookMenu::Choice(QActionGroup* group, const QString& text) const
{
    for (QAction* action : group->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// An unreadable or missing file gives empty bytes, so the checks on its content fail instead of
// crashing.
QByteArray TestLookMenu::ReadAll(const QString& path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each submenu is checked against its title, its exact items in order, exclusivity, and a single
// checked default.
void TestLookMenu::SubmenusHoldTheirChoices()
{
    struct Case {
        const char* title;
        QActionGroup* group;
        QStringList items;
        const char* checked;
    } const cases[] = {
        {"Smooth edges", Draw3D->Look->Smooth, {"Off", "2x", "4x"}, "Off"},
        {"Colour", Draw3D->Look->Colour, {"sides", "height", "r", "s"}, "sides"},
    };
    QStringList titles;
    for (QAction* action : Draw3D->actions())
        titles << action->text();
    for (const Case& c : cases) {
        QVERIFY2(titles.contains(QString::fromLatin1(c.title)), c.title);
        QVERIFY2(c.group->isExclusive(), c.title);
        QStringList items;
        for (QAction* action : c.group->actions()) {
            items << action->text();
            QVERIFY2(action->isCheckable(), c.title);
            // Exactly the default is checked: every other item must be unchecked.
            QCOMPARE(action->isChecked(), action->text() == QString::fromLatin1(c.checked));
        }
        QCOMPARE(items, c.items);
    }
    // Together, after the items the menu had before them.
    QCOMPARE(titles.indexOf("Colour"), titles.indexOf("Smooth edges") + 1);
    QVERIFY(titles.indexOf("Smooth edges") > titles.indexOf(Draw3D->ExactHiddenSurfaces->text()));
}

// Like Exact hidden surfaces: before the first Start a choice only waits;
// after it, each choice draws again at once, the pixels render gives with the
// same options.
void TestLookMenu::EachChoiceDrawsThePictureAgainAsTheCommandLine()
{
    TLookMenu& look = *Draw3D->Look;
    const QByteArray before = SurfaceRgb(Draw3D->Scene);
    Choice(look.Smooth, "2x")->trigger();
    // Before the first Start, a choice changes no pixels.
    QCOMPARE(SurfaceRgb(Draw3D->Scene), before);
    // Set back to Off before Start, so the first pass must equal render with no options.
    Choice(look.Smooth, "Off")->trigger();
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    QCOMPARE(SurfaceRgb(Draw3D->Scene), RenderWithCli(TPanelTexts{}));

    // Each case's options are the whole set for the state after its choice, not a change: Off and
    // sides add nothing, e.g. after "height" with 4x the set is {"--antialias=4",
    // "--colour=height"}, and the next Off leaves only "--colour=height".
    struct Case {
        QActionGroup* group;
        const char* item;
        QStringList options;  // render's, for the choices made so far
    } const cases[] = {
        {look.Smooth, "2x", {"--antialias=2"}},
        {look.Smooth, "4x", {"--antialias=4"}},
        {look.Colour, "height", {"--antialias=4", "--colour=height"}},
        {look.Smooth, "Off", {"--colour=height"}},
        {look.Colour, "r", {"--colour=r"}},
        {look.Colour, "s", {"--colour=s"}},
        {look.Smooth, "2x", {"--colour=s", "--antialias=2"}},
        {look.Colour, "sides", {"--antialias=2"}},
        {look.Smooth, "Off", {}},
    };
    QByteArray last = SurfaceRgb(Draw3D->Scene);
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.item) + " " + c.options.join(' ');
        Choice(c.group, c.item)->trigger();
        const QByteArray expected = RenderWithCli(TPanelTexts{}, c.options);
        QVERIFY2(!expected.isEmpty(), qPrintable(name));
        // Every choice must change the picture, so a choice that drew nothing new would fail here
        // even if the pixels matched.
        QVERIFY2(expected != last, qPrintable(name));  // each choice shows
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == expected, qPrintable(name));
        last = expected;
    }
    QVERIFY(Errors->Messages.isEmpty());
}

// The save dialog's answer names the format; SVG and PDF are the panel's
// scene drawn again as polygons, with the menu's colouring, and read back as
// what they are.
void TestLookMenu::SavePictureWritesPngSvgOrPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Height colouring and 2x smoothing are set first, so the saved files are made under
    // non-default choices.
    Choice(Draw3D->Look->Colour, "height")->trigger();
    Choice(Draw3D->Look->Smooth, "2x")->trigger();
    struct Case {
        const char* name;
        QByteArray start;   // the file's first bytes
        QByteArray holds;   // somewhere in it
    } const cases[] = {
        {"shot.png", "\x89PNG", "IHDR"},
        {"shot.svg", "<?xml", "<svg"},
        {"shot.pdf", "%PDF-", "%%EOF"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QVERIFY2(Draw3D->SavePicture(path), c.name);
        const QByteArray bytes = ReadAll(path);
        // The expected start is each format's signature, and the second check is a marker found
        // further in the file.
        QVERIFY2(bytes.startsWith(c.start), c.name);
        QVERIFY2(bytes.contains(c.holds), c.name);
    }
    // The SVG is drawn with the menu's colouring.
    const QByteArray svg = ReadAll(dir.filePath(QStringLiteral("shot.svg")));
    // The same picture saved again with the default colouring must give a different SVG.
    Choice(Draw3D->Look->Colour, "sides")->trigger();
    QVERIFY(Draw3D->SavePicture(dir.filePath(QStringLiteral("plain.svg"))));
    const QByteArray plainSvg = ReadAll(dir.filePath(QStringLiteral("plain.svg")));
    QVERIFY(!plainSvg.isEmpty());
    QVERIFY(svg != plainSvg);
    QVERIFY(Errors->Messages.isEmpty());
}

void TestLookMenu::ExactHiddenSurfacesAreNotSavedAsPolygons()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("exact.svg"));
    // With exact hidden surfaces on, the vector save is refused, no file is written, and exactly
    // one message is raised.
    Draw3D->ExactHiddenSurfaces->setChecked(true);
    QVERIFY(!Draw3D->SavePicture(path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(Errors->Messages.size(), 1);
    // The reason the command line gives too.
    TPassOptions exactOptions;
    exactOptions.Hidden = THiddenSurfaces::Exact;
    // The box must contain the same reason text that CheckVectorOptions gives for exact hidden
    // surfaces.
    QVERIFY2(Errors->Messages[0].contains(QString::fromStdString(CheckVectorOptions(exactOptions).Message())),
             qPrintable(Errors->Messages[0]));
}

void TestLookMenu::FilterGivesTheSuffix()
{
    struct Case {
        QString filter, suffix;
    } const cases[] = {
        {"PNG images (*.png)", "png"},
        {"SVG pictures (*.svg)", "svg"},
        {"PDF documents (*.pdf)", "pdf"},
        {"Scenes (*.parasurf.json)", "parasurf.json"},
        {"Meshes (*.obj *.stl)", "obj"},
        {"All files (*)", ""},
    };
    // The first pattern's suffix is taken whole: "*.parasurf.json" keeps both parts, "*.obj *.stl"
    // gives "obj", and "*" gives an empty suffix.
    for (const Case& c : cases)
        QVERIFY2(FilterSuffix(c.filter) == c.suffix, qPrintable(c.filter));
}

// Saved, a scene holds the menu's colouring; opened, it checks its colouring
// and draws with it.
void TestLookMenu::ScenesKeepTheColouring()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto* scenes = Panel->findChild<TSceneMenu*>();
    QVERIFY(scenes);
    struct Case {
        const char* colour;
        bool keyWritten;
    } const cases[] = {{"r", true}, {"height", true}, {"sides", false}};
    // A default "sides" colouring writes no "colour" key; the other two write it.
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.colour) + ".parasurf.json");
        Choice(Draw3D->Look->Colour, c.colour)->trigger();
        QVERIFY2(scenes->SaveScene(path), c.colour);
        QCOMPARE(ReadAll(path).contains("\"colour\""), c.keyWritten);
    }
    for (const Case& c : cases) {
        // Before each file is opened, the colouring is set to something else ("s", or "r" if the
        // case were "s"), so the opened file has to set it back.
        Choice(Draw3D->Look->Colour, c.colour == QByteArray("s") ? "r" : "s")->trigger();
        const QString path = dir.filePath(QString::fromLatin1(c.colour) + ".parasurf.json");
        QVERIFY2(scenes->OpenScene(path), c.colour);
        QCOMPARE(Draw3D->Look->Colouring(), ColouringFromName(c.colour).value());
        // The view must equal render given the same scene file.
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == RenderWithCli({QStringLiteral("--scene"), path}), c.colour);
    }
    QVERIFY(Errors->Messages.isEmpty());
}

// Axes is a checkable item after the Colour submenu; before the first Start
// it only waits; after it, each toggle draws again at once, with the frame
// and without it as render draws them, and a PDF saved meanwhile has its
// labels as text.
void TestLookMenu::AxesItemFramesThePictureAsTheCommandLine()
{
    QAction* axes = Draw3D->Look->Axes;
    QStringList titles;
    for (QAction* action : Draw3D->actions())
        titles << action->text();
    // Axes comes right after the Colour submenu and starts unchecked.
    QCOMPARE(titles.indexOf("Axes"), titles.indexOf("Colour") + 1);
    QVERIFY(axes->isCheckable());
    QVERIFY(!axes->isChecked());

    const QByteArray before = SurfaceRgb(Draw3D->Scene);
    axes->setChecked(true);
    // Before the first Start, toggling changes no pixels.
    QCOMPARE(SurfaceRgb(Draw3D->Scene), before);
    // Unchecked again before Start, so the first pass matches render with no options.
    axes->setChecked(false);
    QTest::mouseClick(Panel->Start_Button, Qt::LeftButton);
    const QByteArray plain = RenderWithCli(TPanelTexts{});
    QVERIFY(SurfaceRgb(Draw3D->Scene) == plain);

    struct Case {
        bool checked;
        QStringList options;
    } const cases[] = {
        {true, {"--axes"}},
        {false, {}},
        {true, {"--axes"}},
    };
    for (const Case& c : cases) {
        axes->setChecked(c.checked);
        const QByteArray expected = RenderWithCli(TPanelTexts{}, c.options);
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == expected, qPrintable(c.options.join(' ')));
        // The frame must show: the picture equals the plain one exactly when Axes is unchecked.
        QCOMPARE(expected == plain, !c.checked);
    }

    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("framed.pdf"));
    // The last case leaves Axes checked, so this PDF has the frame, and its labels must be text in
    // a standard font.
    QVERIFY(Draw3D->SavePicture(pdf));
    const QByteArray bytes = ReadAll(pdf);
    QVERIFY(bytes.contains("/BaseFont /Helvetica"));
    QVERIFY(Errors->Messages.isEmpty());
}

QTEST_MAIN(TestLookMenu)
#include "lookmenu_test.moc"
