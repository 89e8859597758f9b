// The view window's Grid submenu and its two exports.
#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/exportmenu.h"
#include "gui/viewwindow.h"
#include "dialoganswer.h"
#include "guitest.h"

// The Grid submenu's items in order, each giving GridR then GridS; the first is the default
// choice.
constexpr int32_t GridSides[][2] = {{80, 20}, {160, 40}, {320, 80}, {640, 160}};

class TestExportMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void GridSubmenuChoosesThePassGrid();
    void ExportsTheSurfaceOrReportsWhyNot();
    void ExportsEachSurfaceOfASceneAsItsOwnObject();
    void SavesAnAnimationOrReportsWhyNot();
    void MenuItemsAskForTheFileAndWriteIt();
    void NamesGetTheExtensionOfWhatIsWritten();
    void ProgressShowsOnlyOnceFramesAreDrawn();

private:
    // Errors is created before the panel and reset after it, so the recorder spans the panel's
    // whole life.
    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestExportMenu::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    // The exports, the menu items and the picture checks all go through the view window Draw3D, so
    // the slot waits until it is exposed.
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
    // The first case clicks Start while item 1, chosen above, is still checked. The later cases
    // only pick an item and expect the picture to be drawn again at once.
    for (const Case& c : cases) {
        if (c.clickStart)
            Panel->Start_Button->click();
        else
            grids[c.grid]->trigger();
        // The reference is drawn by calling the pass directly, with the same panel texts and grid,
        // into a bitmap of the view's size. The quad count it returns must match the table first,
        // e.g. 160*41 = 6560 for 160 x 40; then the pictures are compared.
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
    // Binary STL has an 84-byte head plus 50 bytes per triangle, at two triangles a cell: 84 +
    // 50*2*80*20 = 160084 bytes for the default grid.
    QCOMPARE(QFile(stl).size(), qint64(84 + 50 * 2 * 80 * 20));
    // The grid the submenu has chosen is the grid of the export.
    Draw3D->Export->Grid->actions()[1]->trigger();
    const QString fine = dir.filePath(QStringLiteral("fine.stl"));
    QVERIFY(Draw3D->Export->ExportSurface(fine, Draw3D->PassOptions()));
    QCOMPARE(QFile(fine).size(), qint64(84 + 50 * 2 * 160 * 40));
    QVERIFY(Errors->Messages.isEmpty());

    // The formula "sin r" is expected not to compile. The failed export must report the box's
    // message and must not leave a file behind.
    Panel->EditRovZ->setText(QStringLiteral("sin r"));
    const QString obj = dir.filePath(QStringLiteral("bad.obj"));
    QVERIFY(!Draw3D->Export->ExportSurface(obj, Draw3D->PassOptions()));
    QCOMPARE(Errors->Messages, QStringList({QStringLiteral("Chybny vyraz")}));
    QVERIFY(!QFile::exists(obj));
}

void TestExportMenu::ExportsEachSurfaceOfASceneAsItsOwnObject()
{
    QTemporaryDir dir;
    TPassOptions options = Draw3D->PassOptions();
    // A second surface, passed through Further; its Title is expected as the name of its own
    // object in the file.
    TSurface plane;
    plane.Title = "floor";
    plane.EditRovX = "r", plane.EditRovY = "s", plane.EditRovZ = "0";
    plane.EditR1 = "-1", plane.EditR2 = "1", plane.EditS1 = "-1", plane.EditS2 = "1";
    options.Further = {plane};
    const QString obj = dir.filePath(QStringLiteral("two.obj"));
    QVERIFY(Draw3D->Export->ExportSurface(obj, options));
    QFile file(obj);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList objects;
    QList<int> faces;
    // Each "o " line starts a new object, and every "f " line after it counts toward the last
    // object started; faces before any object are not counted.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("o ")) {
            objects << QString::fromUtf8(line.mid(2));
            faces << 0;
        } else if (line.startsWith("f ") && !faces.isEmpty()) {
            ++faces.last();
        }
    }
    QCOMPARE(objects, QStringList({QStringLiteral("surface-1"), QStringLiteral("floor")}));
    // Both surfaces use the default 80 x 20 grid at two faces a cell, so 3200 faces each.
    QCOMPARE(faces, QList<int>({2 * 80 * 20, 2 * 80 * 20}));
    QVERIFY(Errors->Messages.isEmpty());
}

void TestExportMenu::SavesAnAnimationOrReportsWhyNot()
{
    QTemporaryDir dir;
    TAnimation animation;
    animation.Panel = Panel->Texts();
    // Small frames, and only three of them, keep the save quick; more than 100 bytes only shows
    // that something was written.
    animation.Width = animation.Height = 60;
    animation.Frames = 3;
    const QString spin = dir.filePath(QStringLiteral("spin.webp"));
    QVERIFY(Draw3D->Export->SaveAnimation(spin, animation));
    QVERIFY(QFile(spin).size() > 100);

    // An angle of 0 is the value that fails the camera set-up in the error box tests, so one frame
    // fails and the whole save must leave no file.
    animation.Panel.EditAlfa = QStringLiteral("-120").toStdString();  // frame 1 turns it to 0
    const QString faulty = dir.filePath(QStringLiteral("faulty.webp"));
    QVERIFY(!Draw3D->Export->SaveAnimation(faulty, animation));
    QCOMPARE(Errors->Messages.size(), 1);
    QVERIFY(!QFile::exists(faulty));
}

// The action of the view window's menu with this text.
QAction* MenuItem(const QString& text)
{
    // A linear search by exact text, including the trailing ellipsis character; it gives nullptr
    // when no action matches.
    for (QAction* action : Draw3D->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void TestExportMenu::MenuItemsAskForTheFileAndWriteIt()
{
    // One folder serves all cases. The first export into it makes it the folder the next export
    // proposes, which the cases starting with "/" check.
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString item;
        QString caption, proposed, filter;  // the question asked
        QString answer;                     // a file name in dir, empty as a cancel
        qint64 size;                        // of the file written, -1 when none is: two triangles a cell
        QStringList errors;
    } const cases[] = {
        {"export as STL", "Export surface\u2026", "Export surface", "Documents/surface.obj",
         "Wavefront OBJ (*.obj);;Binary STL (*.stl);;PLY (*.ply)", "band.stl", 84 + 50 * 2 * 80 * 20, {}},
        // The folder of the last export is where the next one starts.
        {"export, unknown extension", "Export surface\u2026", "Export surface", "/surface.obj",
         "Wavefront OBJ (*.obj);;Binary STL (*.stl);;PLY (*.ply)", "band.txt", -1,
         {"A surface is exported as .obj, .stl or .ply."}},
        {"export cancelled", "Export surface\u2026", "Export surface", "/surface.obj",
         "Wavefront OBJ (*.obj);;Binary STL (*.stl);;PLY (*.ply)", "", -1, {}},
        {"animation", "Save turning animation\u2026", "Save turning animation", "Pictures/spin.webp",
         "Animated WebP (*.webp)", "spin.webp", 0, {}},
    };
    for (const Case& c : cases) {
        QAction* item = MenuItem(c.item);
        QVERIFY2(item, c.name);
        const QString fileName = c.answer.isEmpty() ? QString() : dir.filePath(c.answer);
        // Only one answer is given, so a second question would get an empty name; an empty name
        // here acts as a cancel.
        TFileAnswers answers({fileName});
        // The animation asks how many frames and which angle turns.
        // Each with its whole title, which its width leaves room for, and the
        // angles by the panel's own labels.
        QStringList offered;
        bool titled = true;
        // Answers both input dialogs of the animation. The integer one gets 3 frames; the list of
        // angles gets the Beta label, and its offered items are kept for the check below. titled
        // is and-ed across calls, so every dialog must pass the title check.
        TModalAnswerer frames([&](QWidget* modal) {
            auto* input = qobject_cast<QInputDialog*>(modal);
            if (input == nullptr)
                return false;
            titled = titled && input->windowTitle() == QLatin1String("Save turning animation")
                     && input->width() > input->fontMetrics().horizontalAdvance(input->windowTitle()) + 100;
            if (input->inputMode() == QInputDialog::IntInput) {
                input->setIntValue(3);
            } else {
                offered = input->comboBoxItems();
                input->setTextValue(AnimationTurnLabel(TTurn::Beta));
            }
            input->accept();
            return true;
        });
        item->trigger();
        // Each menu item asks exactly one file question, even when the answer is then cancelled or
        // refused.
        QCOMPARE(answers.Questions.size(), 1);
        const TFileQuestion& asked = answers.Questions[0];
        QVERIFY2(asked.Caption == c.caption && asked.Filter == c.filter && asked.Save, c.name);
        QVERIFY2(asked.Start.endsWith(c.proposed), qPrintable(asked.Start));
        // A proposal starting with "/" stands for dir itself, so the whole start path is compared
        // and not only its ending.
        if (c.proposed.startsWith(QLatin1Char('/')))
            QVERIFY2(asked.Start == dir.filePath(c.proposed.mid(1)), qPrintable(asked.Start));
        const bool animation = c.item.startsWith(QLatin1String("Save turning"));
        // An animation raises two input dialogs, one for the frames and one for the angle; an
        // export raises none.
        QVERIFY2(frames.Closed() == (animation ? 2 : 0), qPrintable(frames.Problem()));
        QVERIFY2(titled, c.name);
        const QStringList labels = {QStringLiteral("Horizont. angle (Perspective)"),
                                    QStringLiteral("Vertical angle (Perspective)"),
                                    QStringLiteral("Horizont. angle (Light)")};
        QVERIFY2(offered == (animation ? labels : QStringList{}), qPrintable(offered.join(" / ")));
        // A size of -1 means nothing may be written; the cancel case has no name to check.
        if (c.size < 0)
            QVERIFY2(fileName.isEmpty() || !QFile::exists(fileName), c.name);
        else if (animation)
            QVERIFY2(QFile(fileName).size() > 100, c.name);
        else
            QVERIFY2(QFile(fileName).size() == c.size, c.name);
        QVERIFY2(Errors->Messages == c.errors, qPrintable(Errors->Messages.join(" | ")));
        // Cleared so that each case's errors are compared on their own.
        Errors->Messages.clear();
    }
}

// Answers the animation's two questions: how many frames, which angle turns.
bool AnswerFrames(QWidget* modal, int frames)
{
    // Returning false for any other widget leaves it to the answerer's timer, so an unexpected
    // dialog fails the test instead of being answered as this one.
    auto* input = qobject_cast<QInputDialog*>(modal);
    if (input == nullptr)
        return false;
    if (input->inputMode() == QInputDialog::IntInput)
        input->setIntValue(frames);
    else
        input->setTextValue(AnimationTurnLabel(TTurn::Alpha));
    input->accept();
    return true;
}

void TestExportMenu::NamesGetTheExtensionOfWhatIsWritten()
{
    QTemporaryDir dir;
    const QString meshFilters[] = {QStringLiteral("Wavefront OBJ (*.obj)"), QStringLiteral("Binary STL (*.stl)"),
                                   QStringLiteral("PLY (*.ply)")};
    struct Case {
        const char* name;
        QString item;
        QString answer, filter;  // typed in dir, and the type chosen
        QString written;         // the file that must exist afterwards, empty when none
        int errors;
    } const cases[] = {
        {"bare name, OBJ chosen", "Export surface\u2026", "a", meshFilters[0], "a.obj", 0},
        {"bare name, STL chosen", "Export surface\u2026", "b", meshFilters[1], "b.stl", 0},
        {"bare name, PLY chosen", "Export surface\u2026", "c", meshFilters[2], "c.ply", 0},
        {"own extension kept over the type", "Export surface\u2026", "d.stl", meshFilters[0], "d.stl", 0},
        {"unknown extension still refused", "Export surface\u2026", "e.txt", meshFilters[0], "", 1},
        {"bare animation", "Save turning animation\u2026", "spin", {}, "spin.webp", 0},
        {"animation with .webp", "Save turning animation\u2026", "turn.webp", {}, "turn.webp", 0},
        {"other extension gets .webp", "Save turning animation\u2026", "turn.gif", {}, "turn.gif.webp", 0},
        {"numbered PNG pattern kept", "Save turning animation\u2026", "f%02d.png", {}, "f01.png", 0},
    };
    // In the pattern case only the first frame's file is checked; the expected f01.png shows the
    // %02d numbering starting at 1 with two digits.
    for (const Case& c : cases) {
        QAction* item = MenuItem(c.item);
        QVERIFY2(item, c.name);
        // The filter given stands for the type picked in the dialog. A name with an extension of
        // its own overrides it, as the d.stl case expects.
        TFileAnswers answers({dir.filePath(c.answer)}, {c.filter});
        // Two frames per animation keep each case short.
        TModalAnswerer frames([](QWidget* modal) { return AnswerFrames(modal, 2); });
        item->trigger();
        if (!c.written.isEmpty())
            QVERIFY2(QFile(dir.filePath(c.written)).size() > 0, c.name);
        QVERIFY2(Errors->Messages.size() == c.errors, qPrintable(Errors->Messages.join(" | ")));
        Errors->Messages.clear();
    }
    // Nothing else was written: no file under the bare name typed.
    for (const QString& bare : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("spin")})
        QVERIFY2(!QFile::exists(dir.filePath(bare)), qPrintable(bare));
}

// Notes every progress dialog that shows, and whether one was up when the
// error box was called.
class TProgressWatch : public QObject {
public:
    // The filter is installed on the application, so it sees the Show event of every widget,
    // including progress dialogs made inside the export.
    TProgressWatch() { qApp->installEventFilter(this); }
    ~TProgressWatch() override { qApp->removeEventFilter(this); }
    int Shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched) != nullptr)
            ++Shown;
        // Returning false only watches; every event still reaches its widget.
        return false;
    }
};

bool ProgressDialogUp()
{
    // Only visible top-level progress dialogs count; a hidden one left behind does not.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog*>(window) != nullptr && window->isVisible())
            return true;
    return false;
}

void TestExportMenu::ProgressShowsOnlyOnceFramesAreDrawn()
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString answer;
        QString alfa;     // frame 1 of 3 turns -120 to 0, where the camera fails
        bool progress;    // a progress dialog came up
        bool error;
    } const cases[] = {
        {"refused name", "bad%d.gif", "30", false, true},
        {"folder that is not there", "none/spin.webp", "30", false, true},
        {"a frame fails", "faulty.webp", "-120", true, true},
        {"written", "spin.webp", "30", true, false},
    };
    for (const Case& c : cases) {
        Panel->EditAlfa->setText(c.alfa);
        bool upAtError = false;
        ErrorBox = [&](const QString& message) {
            Errors->Messages.append(message);
            // The real box runs an event loop, in which a waiting progress
            // dialog would come up in front of it.
            QTest::qWait(50);
            upAtError = ProgressDialogUp();
        };
        // The watch, the answers and the answerer are made per case and removed at its end, so no
        // count carries over from one case to the next.
        TProgressWatch watch;
        TFileAnswers answers({dir.filePath(c.answer)});
        TModalAnswerer frames([](QWidget* modal) { return AnswerFrames(modal, 3); });
        MenuItem(QStringLiteral("Save turning animation\u2026"))->trigger();
        // A refused name or a missing folder must fail before any frame is drawn, so no progress
        // appears. A failing frame does show progress, but it must be gone before the box.
        QVERIFY2((watch.Shown > 0) == c.progress, c.name);
        QVERIFY2(Errors->Messages.size() == (c.error ? 1 : 0), qPrintable(Errors->Messages.join(" | ")));
        QVERIFY2(!upAtError, c.name);
        // However the save ended, no progress dialog may still be visible once the menu item
        // returns.
        QVERIFY2(!ProgressDialogUp(), c.name);
        Errors->Messages.clear();
    }
}

int main(int argc, char** argv)
{
    // The exports propose folders in a home of the test's own.
    QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    QDir(home.path()).mkdir(QStringLiteral("Pictures"));
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    TApplication app(argc, argv);
    TestExportMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "exportmenu_test.moc"
