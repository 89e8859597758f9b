// Scenes in the desktop program: the dialogs, the Examples submenu and drops.
#include <functional>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "scene/fields.h"
#include "scene/gallery.h"
#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/imagecontrol.h"
#include "gui/scenemenu.h"
#include "gui/viewwindow.h"
#include "dialoganswer.h"
#include "guitest.h"

// Drives the control panel and the view window as a user would. It checks that scenes reached
// through dialogs, drops and the Examples submenu fill the panel's fields and draw the same bytes
// the command line draws from the same texts. init gives each test a fresh error-box recorder and
// a fresh panel, waiting until the panel is active so key clicks reach it; cleanup destroys them
// in reverse. TFileAnswers answers the file dialogs and records each question asked. Error boxes
// collect in Errors->Messages, which every test but the bad-file one expects to stay empty.
class TestSceneMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void OpenSceneFillsAllSixteenFieldsAndDraws();
    void SavedSceneOpensToTheSameFieldsAndPicture();
    void BadSceneFileChangesNothing();
    void DroppedSceneFileOpensOnEitherWindow();
    void OnlyOneSceneFileIsTakenAsACopy();
    void DialogsStartInAFolderThatExists();
    void ExamplesSubmenuOpensEachExample();
    void SavingAgainKeepsTheOpenedScenesTitle();

private:
    void ExpectFields(const TPanelTexts& texts, const char* y2);

    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
    // Points into Panel's children, so it is only valid between init and cleanup.
    TSceneMenu* Scenes = nullptr;
};

// Texts as a user may type them, each different from its default.
TPanelTexts TrickyTexts()
{
    // Commas as decimal marks, stray spaces and letters outside ASCII check that a scene keeps
    // each text exactly as typed. The one field left unset is the derived one, which ExpectFields
    // compares with y2 instead.
    TPanelTexts texts;
    texts.EditRovX = "cos(r)+s*cos(r/2)*cos(r)*1,2";
    texts.EditRovY = "sin(r)+s*cos(r/2)*sin(r)";
    texts.EditRovZ = "s*sin(r/2)*2";
    texts.EditAlfa = " 35ž";
    texts.EditBeta = "20,5";
    texts.EditD = "14 č";
    texts.EditAlfaLight = "Ř45";
    texts.EditBetaLight = "40";
    texts.EditX1 = "-2,2";
    texts.EditX2 = "2";
    texts.EditY1 = "-1,8";
    texts.EditR1 = "0,1";
    texts.EditR2 = "6,28Ř ";
    texts.EditS1 = "-0,4";
    texts.EditS2 = " 0.4";
    return texts;
}

void TestSceneMenu::init()
{
    // The recorder is made before the panel so it is in place for anything the panel raises.
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    Panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Panel.get()));
    // The scene menu is found among the panel's children; the test stops here if there is none.
    Scenes = Panel->findChild<TSceneMenu*>();
    QVERIFY(Scenes);
}

void TestSceneMenu::cleanup()
{
    // Panel is destroyed before Errors, the reverse of init, so the recorder outlives the panel.
    Panel.reset();
    Errors.reset();
}

void TestSceneMenu::ExpectFields(const TPanelTexts& texts, const char* y2)
{
    for (const TPanelField& field : PanelFields) {
        // A typed field's expected text is read through the member pointer field.Member from
        // texts; the untyped field must show y2. On failure the message names the control and the
        // text it actually holds.
        const QString expected = IsTypedField(field) ? QString::fromStdString(texts.*field.Member)
                                                     : QString::fromLatin1(y2);
        QVERIFY2(Panel->Edit(field)->text() == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(field.ControlName, Panel->Edit(field)->text())));
    }
}

void TestSceneMenu::OpenSceneFillsAllSixteenFieldsAndDraws()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("tricky.parasurf.json"));
    // A scene with an empty title and the tricky texts, written by the same code the program reads
    // with.
    QVERIFY(WriteSceneFile(fileName.toStdString(), {"", TrickyTexts()}).Ok());
    // Ctrl+O in a field of the panel.
    TFileAnswers answers({fileName});
    // The shortcut goes to a field, so Ctrl+O must reach the scene menu from inside the panel's
    // edits.
    QTest::keyClick(Panel->EditRovX, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(answers.Questions.size(), 1);
    const TFileQuestion& asked = answers.Questions[0];
    QCOMPARE(asked.Caption, QStringLiteral("Open scene"));
    // This is the Documents folder main makes under the temporary home.
    QCOMPARE(asked.Start, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(asked.Filter, QStringLiteral("Scenes (*.parasurf.json);;All files (*)"));
    QVERIFY(!asked.Save);
    // y to is derived from the view's aspect as when a field is left, the
    // conversion stopping at the commas: -1 + 500 x (2 - -2) / 500.
    ExpectFields(TrickyTexts(), "3.00");
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
    // The command line draws the same texts; the desktop's bitmap must equal them byte for byte.
    // An empty result is rejected first, since two empty results would also compare equal.
    const QByteArray expected = RenderWithCli(TrickyTexts());
    QVERIFY(!expected.isEmpty());
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
}

void TestSceneMenu::SavedSceneOpensToTheSameFieldsAndPicture()
{
    Panel->SetTexts(TrickyTexts());
    // Ctrl+Shift+S in the view window, a name typed without its extension.
    Draw3D->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Draw3D));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The answer has no extension; the check below finds band.parasurf.json, the name with the
    // dialog's DefaultSuffix added.
    TFileAnswers answers({QDir(documents).filePath(QStringLiteral("band"))});
    QTest::keyClick(Draw3D, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(answers.Questions.size(), 1);
    const TFileQuestion& asked = answers.Questions[0];
    QCOMPARE(asked.Caption, QStringLiteral("Save scene as"));
    QCOMPARE(asked.Start, documents);
    QVERIFY(asked.Save);
    QCOMPARE(asked.DefaultSuffix, QStringLiteral("parasurf.json"));
    const QString fileName = QDir(documents).filePath(QStringLiteral("band.parasurf.json"));
    QVERIFY(QFile::exists(fileName));

    // The fields are blanked first, so they can only match again if the file refilled them.
    Panel->SetTexts(TPanelTexts());
    QVERIFY(Scenes->OpenScene(fileName));
    ExpectFields(TrickyTexts(), "3.00");
    // The desktop's file read by the command line draws what the same texts
    // given as options draw, and what the desktop drew.
    const QByteArray expected = RenderWithCli(TrickyTexts());
    QVERIFY(!expected.isEmpty());
    QVERIFY(RenderWithCli(QStringList{QStringLiteral("--scene"), fileName}) == expected);
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
    // The file sits in the Documents folder shared by the whole run, so it is removed before a
    // later test can see it.
    QVERIFY(QFile::remove(fileName));
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

void TestSceneMenu::BadSceneFileChangesNothing()
{
    // Each case gives a file name, its content, and a piece the single error message must contain
    // besides the file's path.
    struct Case { const char* name; QByteArray content; const char* message; };
    const Case cases[] = {
        {"broken.json", "{\"fx\": \"r\",", ": not JSON at byte 12"},
        {"unknown.json", "{\"fx\": \"r\", \"fw\": \"s\"}", ": unknown key \"fw\""},
        {"number.json", "{\"alpha\": 30}", ": the value of \"alpha\" is a number, not a string"},
        {"missing.json", {}, "cannot read "},
    };
    QTemporaryDir dir;
    // Typed texts and a bitmap cleared to one colour are the state every failed open must leave as
    // it is; before keeps that bitmap's bytes.
    Panel->SetTexts(TrickyTexts());
    Draw3D->Scene.ClearBitmap(1, 2, 3);
    const QByteArray before = SurfaceRgb(Draw3D->Scene);
    for (const Case& c : cases) {
        const QString fileName = dir.filePath(QString::fromLatin1(c.name));
        // Only the missing case has a default, null QByteArray, so only its file is never written
        // and the read itself fails; an empty content would still write a file.
        if (!c.content.isNull()) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        QVERIFY2(!Scenes->OpenScene(fileName), c.name);
        // Exactly one error box per failed open; clearing the list lets each case count its own.
        QCOMPARE(Errors->Messages.size(), 1);
        QVERIFY2(Errors->Messages[0].contains(fileName) && Errors->Messages[0].contains(QString::fromUtf8(c.message)),
                 qPrintable(Errors->Messages[0]));
        Errors->Messages.clear();
        // The untyped field reads 1.7, not the 3.00 a successful open derives, so the failed read
        // changed no field.
        ExpectFields(TrickyTexts(), "1.7");
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == before, c.name);
    }
}

void TestSceneMenu::DroppedSceneFileOpensOnEitherWindow()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("dropped.parasurf.json"));
    QVERIFY(WriteSceneFile(fileName.toStdString(), {"", TrickyTexts()}).Ok());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fileName)});
    // The panel, one of its fields, the view window and its image widget: a drop on each must open
    // the scene.
    QWidget* const targets[] = {Panel.get(), Panel->EditRovX, Draw3D, Draw3D->Image};
    for (QWidget* target : targets) {
        // The fields are blanked before each drop so every target has to fill them itself.
        Panel->SetTexts(TPanelTexts());
        // A drop lands on the widget under the mouse that takes drops: the
        // window itself where its children take none.
        QWidget* receiver = target->acceptDrops() ? target : target->window();
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &enter);
        // A real drag delivers the drop only after its enter event is accepted, so the enter is
        // checked first.
        QVERIFY2(enter.isAccepted(), qPrintable(target->objectName()));
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &drop);
        ExpectFields(TrickyTexts(), "3.00");
    }
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

void TestSceneMenu::OnlyOneSceneFileIsTakenAsACopy()
{
    QTemporaryDir dir;
    const QString scene = dir.filePath(QStringLiteral("s.parasurf.json"));
    const QString json = dir.filePath(QStringLiteral("plain.json"));
    // plain.json holds a valid scene although its name lacks .parasurf, so the case below shows
    // any .json name is taken.
    for (const QString& fileName : {scene, json})
        QVERIFY(WriteSceneFile(fileName.toStdString(), {"", TrickyTexts()}).Ok());
    // Files that would give a parser's message if they were read.
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    const QString picture = dir.filePath(QStringLiteral("p.png"));
    for (const QString& fileName : {text, picture}) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello");
    }
    // taken is whether the enter is accepted. Only a single .json file offered with copy among its
    // actions is taken; a move-only offer, another extension or two files are refused.
    const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
    struct Case {
        const char* name;
        QStringList files;
        Qt::DropActions actions;
        bool taken;
    } const cases[] = {
        {"a scene", {scene}, copyOrMove, true},
        {"a scene offered as a copy only", {scene}, Qt::CopyAction, true},
        {"any JSON file", {json}, Qt::CopyAction, true},
        {"a scene offered as a move only", {scene}, Qt::MoveAction, false},
        {"a text file", {text}, copyOrMove, false},
        {"a picture", {picture}, copyOrMove, false},
        {"a scene and a picture", {scene, picture}, copyOrMove, false},
        {"two scenes", {scene, json}, copyOrMove, false},
    };
    QWidget* const receivers[] = {Draw3D, Panel.get(), Panel->EditRovX};
    // A web address is no file: a field takes it as text, as it always has.
    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
    link.setText(QStringLiteral("https://example.org/a.txt"));
    QDragEnterEvent linkEnter(QPoint(5, 5), Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
    // Only the enter is sent here, so nothing is pasted and the fields keep their texts.
    QApplication::sendEvent(Panel->EditRovX, &linkEnter);
    QVERIFY(linkEnter.isAccepted());
    for (const Case& c : cases) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& fileName : c.files)
            urls.append(QUrl::fromLocalFile(fileName));
        data.setUrls(urls);
        for (QWidget* receiver : receivers) {
            // The message names the case and the receiver, by object name or else by window title.
            const QString where = QStringLiteral("%1 on %2").arg(
                c.name, receiver->objectName().isEmpty() ? receiver->windowTitle() : receiver->objectName());
            Panel->SetTexts(TPanelTexts());
            QDragEnterEvent enter(QPoint(5, 5), c.actions, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(receiver, &enter);
            QVERIFY2(enter.isAccepted() == c.taken, qPrintable(where));
            if (!c.taken)
                continue;
            // Even when move is also offered, the chosen action is copy, so the dragging program
            // keeps its file.
            QVERIFY2(enter.dropAction() == Qt::CopyAction, qPrintable(where));
            QDropEvent drop(QPointF(5, 5), c.actions, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(receiver, &drop);
            QVERIFY2(drop.isAccepted() && drop.dropAction() == Qt::CopyAction, qPrintable(where));
            ExpectFields(TrickyTexts(), "3.00");
        }
    }
    // A refused file is never read: no parser's message.
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

void TestSceneMenu::DialogsStartInAFolderThatExists()
{
    QTemporaryDir dir;
    const QString home = QDir::homePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    // The Documents folder is renamed to away when a case needs it gone, and renamed back when a
    // case needs it again.
    const QString away = home + QStringLiteral("/Documents-away");
    // Each case asks once, in order; a name chosen is where the next one starts.
    struct Case {
        const char* name;
        // The menu action whose trigger opens the dialog.
        QAction* item;
        bool documentsThere, elsewhereThere;
        QString answer;  // empty: cancelled
        QString start;   // where the question started
    } const cases[] = {
        {"the documents folder", Scenes->OpenAction, true, false, {}, documents},
        {"no documents folder: home, no name", Scenes->SaveAction, false, false, {}, home},
        {"no documents folder, open", Scenes->OpenAction, false, true, {}, home},
        {"a scene saved elsewhere", Scenes->SaveAction, false, true, elsewhere + QStringLiteral("/a"), home},
        {"the last folder chosen", Scenes->OpenAction, true, true, {}, elsewhere},
        {"the last folder gone", Scenes->SaveAction, true, false, {}, documents},
    };
    // Traced in order: documents present starts there; without it a cancelled save and an open
    // start at home; a save answered with elsewhere/a still starts at home but remembers
    // elsewhere; the next open starts in elsewhere even with documents back; once elsewhere is
    // removed, the save falls back to documents.
    for (const Case& c : cases) {
        const bool documentsNow = QFileInfo(documents).isDir();
        // Renaming happens only when the folder's state differs from what the case needs.
        if (documentsNow != c.documentsThere)
            QVERIFY(c.documentsThere ? QDir().rename(away, documents) : QDir().rename(documents, away));
        if (c.elsewhereThere)
            QVERIFY(QDir().mkpath(elsewhere));
        else
            QVERIFY(QDir(elsewhere).removeRecursively());
        TFileAnswers answers({c.answer});
        c.item->trigger();
        QVERIFY2(answers.Questions.size() == 1, c.name);
        QVERIFY2(answers.Questions[0].Start == c.start, qPrintable(QStringLiteral("%1: %2").arg(
                                                             c.name, answers.Questions[0].Start)));
    }
    // The last case restores Documents, leaving it in place for later tests.
    QVERIFY(QFileInfo(documents).isDir());
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

void TestSceneMenu::ExamplesSubmenuOpensEachExample()
{
    // The submenu's own action is one of the view window's actions.
    QVERIFY(Draw3D->actions().contains(Scenes->ExamplesMenu->menuAction()));
    const QList<QAction*> items = Scenes->ExamplesMenu->actions();
    // There is one item per example, no more and no fewer.
    QCOMPARE(items.size(), qsizetype(Examples().size()));
    for (QAction* item : items) {
        // Each item's data holds the key FindExample looks the example up by, and its text is that
        // example's title.
        const TExample* example = FindExample(item->data().toString().toStdString());
        QVERIFY(example);
        QCOMPARE(item->text(), QString::fromStdString(example->Scene.Title));
        item->trigger();
        // Only typed fields are compared, since the derived field depends on the view.
        for (const TPanelField& field : PanelFields)
            if (IsTypedField(field))
                QCOMPARE(Panel->Edit(field)->text().toStdString(), example->Scene.Texts.*field.Member);
        // The command line draws the example from the same key, given with --example.
        const QByteArray expected = RenderWithCli(QStringList{QStringLiteral("--example"), item->data().toString()});
        QVERIFY(!expected.isEmpty());
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == expected, qPrintable(item->text()));
    }
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

void TestSceneMenu::SavingAgainKeepsTheOpenedScenesTitle()
{
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("opened.parasurf.json"));
    // The title is given explicitly so a later save can be checked to carry it on.
    QVERIFY(WriteSceneFile(opened.toStdString(), {"A wider band", TrickyTexts()}).Ok());
    const TExample& example = Examples().front();
    struct Case {
        const char* name;
        std::function<void()> open;
        std::string title;
    };
    // A file opened from disk and an example shown through ShowScene must each pass their title to
    // a following save.
    const Case cases[] = {
        {"a file", [&] { QVERIFY(Scenes->OpenScene(opened)); }, "A wider band"},
        {"an example", [&] { Scenes->ShowScene(example.Scene); }, example.Scene.Title},
    };
    for (const Case& c : cases) {
        c.open();
        // Both cases save over the same file; each open comes just before its save, so the file
        // read back holds that case's title.
        const QString saved = dir.filePath(QStringLiteral("saved.parasurf.json"));
        QVERIFY2(Scenes->SaveScene(saved), c.name);
        const TOutcome<TScene> again = ReadSceneFile(saved.toStdString());
        QVERIFY2(again.Ok(), c.name);
        QVERIFY2(again.Value().Title == c.title, qPrintable(QStringLiteral("%1: \"%2\"")
                                                                  .arg(c.name, QString::fromStdString(again.Value().Title))));
    }
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

int main(int argc, char** argv)
{
    // The dialogs start in the documents folder: one of the test's own.
    QTemporaryDir home;
    // Documents must exist before anything asks for it. HOME points at the temporary folder and
    // XDG_CONFIG_HOME is cleared so no other settings move the standard folders.
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    // The environment is set before TApplication exists, so all the program sets up sees the
    // temporary home; qExec then runs every test slot on the one test object.
    TApplication application(argc, argv);
    TestSceneMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "scenemenu_test.moc"
