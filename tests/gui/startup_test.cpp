// `parasurf [FILE]`, --help and --version.
#include <memory>

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "scene/fields.h"
#include "scene/scenefile.h"
#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/startup.h"
#include "gui/viewwindow.h"
#include "guitest.h"

// Each private slot is a test case; Qt Test calls init before every one and cleanup after it, so
// each case gets a new panel and recorder.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ReadsTheArguments();
    void ProgramAnswersHelpAndVersionOnStandardOutput();
    void SceneFileOpensAsOpenSceneDoes();
    void BadSceneFileIsReportedAndTheDefaultsStay();

private:
    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

void TestStartup::init()
{
    // The recorder is made before the panel and dropped after it in cleanup, so it exists for the
    // panel's whole life.
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    // The tests act on a window already on screen, so this waits for the panel to be exposed
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(Panel.get()));
}

void TestStartup::cleanup()
{
    // The panel is destroyed first, the reverse of init.
    Panel.reset();
    Errors.reset();
}

void TestStartup::ReadsTheArguments()
{
    struct Case {
        QStringList arguments;
        QString sceneFile;
        // This -1 stands for an empty ExitCode and is compared through value_or(-1) below.
        int exitCode;     // -1: the program goes on
        QString text;     // what the text holds; empty: it is empty
    } const cases[] = {
        {{"parasurf"}, "", -1, ""},
        {{"parasurf", "band.parasurf.json"}, "band.parasurf.json", -1, ""},
        {{"parasurf", "--", "-odd.json"}, "-odd.json", -1, ""},
        {{"parasurf", "--help"}, "", 0, " [options] [FILE]\nDraws parametric surfaces."},
        {{"parasurf", "-h"}, "", 0, "  FILE           A scene file (NAME.parasurf.json) to open at once."},
        {{"parasurf", "--version"}, "", 0, "parasurf 9.8\n"},
        {{"parasurf", "--nope"}, "", StartupUsageExit, "Unknown option 'nope'."},
        {{"parasurf", "a.json", "b.json"}, "", StartupUsageExit, "Only one scene file can be opened."},
    };
    for (const Case& c : cases) {
        const TStartup startup = ReadStartup(c.arguments);
        // The joined arguments, e.g. "parasurf --nope", name the failing case.
        const QString name = c.arguments.join(QLatin1Char(' '));
        QVERIFY2(startup.SceneFile == c.sceneFile, qPrintable(name));
        QVERIFY2(startup.ExitCode.value_or(-1) == c.exitCode, qPrintable(name));
        // An empty expected text requires an empty Text; otherwise only a part must appear, so a
        // help case can check a single line of the help.
        QVERIFY2(c.text.isEmpty() ? startup.Text.isEmpty() : startup.Text.contains(c.text),
                 qPrintable(name + QStringLiteral(": ") + startup.Text));
    }
}

void TestStartup::ProgramAnswersHelpAndVersionOnStandardOutput()
{
    struct Case {
        const char* option;
        QByteArray output;  // what standard output holds
    } const cases[] = {
        {"--help", "parasurf [options] [FILE]\nDraws parametric surfaces.\n"},
        {"--version", "parasurf " PARASURF_VERSION "\n"},
    };
    // With the tests' own platform, and where there is no display at all.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    // Removing these three variables gives an environment with no display, in which --help and
    // --version must still answer and exit 0.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        noDisplay.remove(QString::fromLatin1(name));
    for (const QProcessEnvironment& environment : {QProcessEnvironment::systemEnvironment(), noDisplay}) {
        for (const Case& c : cases) {
            QProcess program;
            program.setProcessEnvironment(environment);
            // The program's path comes from the PARASURF_GUI environment variable.
            program.start(qEnvironmentVariable("PARASURF_GUI"), {QString::fromLatin1(c.option)});
            // This waits at most 60000 ms, that is 60 s.
            QVERIFY2(program.waitForFinished(60000), c.option);
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            // On a nonzero exit, the program's standard error becomes the failure message.
            QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
            const QByteArray output = program.readAllStandardOutput();
            QVERIFY2(output.contains(c.output), output.constData());
        }
    }
}

void TestStartup::SceneFileOpensAsOpenSceneDoes()
{
    QTemporaryDir dir;
    TPanelTexts texts;
    texts.EditRovX = "(2+cos(s))*cos(r)";
    texts.EditRovY = "(2+cos(s))*sin(r)";
    texts.EditRovZ = "sin(s)";
    texts.EditR2 = texts.EditS2 = "6.28";
    texts.EditR1 = texts.EditS1 = "0";
    texts.EditX1 = texts.EditY1 = "-3,5";
    texts.EditX2 = "3.5";
    const QString fileName = dir.filePath(QStringLiteral("torus.parasurf.json"));
    QVERIFY(WriteSceneFile(fileName.toStdString(), {"Torus", texts}).Ok());

    // The arguments go through ReadStartup and OpenStartupScene, as they do at program start.
    OpenStartupScene(*Panel, ReadStartup({QStringLiteral("parasurf"), fileName}));
    // Only typed fields are compared; EditY2 is derived and is checked on its own below.
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            QCOMPARE(Panel->Edit(field)->text().toStdString(), texts.*field.Member);
    // y to follows from the view's aspect, the conversion stopping at the
    // commas: -3 + 500 x (3.5 - -3) / 500.
    QCOMPARE(Panel->EditY2->text(), QStringLiteral("3.50"));
    // The command line's rendering of the same file is the expected picture, byte for byte.
    const QByteArray expected = RenderWithCli(QStringList{QStringLiteral("--scene"), fileName});
    QVERIFY(!expected.isEmpty());
    QVERIFY(SurfaceRgb(Draw3D->Scene) == expected);
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
}

void TestStartup::BadSceneFileIsReportedAndTheDefaultsStay()
{
    struct Case { const char* name; QByteArray content; const char* message; };
    // A null content means no file is written at all, which gives the "cannot read" case.
    const Case cases[] = {
        {"broken.json", "{\"fx\": \"r\",", ": not JSON at byte 12"},
        {"missing.json", {}, "cannot read "},
    };
    QTemporaryDir dir;
    // The texts, y to and picture are taken before any bad file, so that each case can check they
    // stay.
    const TPanelTexts defaults = Panel->Texts();
    const QString y2 = Panel->EditY2->text();
    const QByteArray before = SurfaceRgb(Draw3D->Scene);
    for (const Case& c : cases) {
        const QString fileName = dir.filePath(QString::fromLatin1(c.name));
        if (!c.content.isNull()) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        OpenStartupScene(*Panel, ReadStartup({QStringLiteral("parasurf"), fileName}));
        // Exactly one error box is expected per file; clearing after the check lets the next case
        // count from zero.
        QCOMPARE(Errors->Messages.size(), 1);
        QVERIFY2(Errors->Messages[0].contains(fileName) && Errors->Messages[0].contains(QString::fromUtf8(c.message)),
                 qPrintable(Errors->Messages[0]));
        Errors->Messages.clear();
        for (const TPanelField& field : PanelFields)
            QVERIFY2(Panel->Edit(field)->text().toStdString() == defaults.*field.Member || !IsTypedField(field), c.name);
        QCOMPARE(Panel->EditY2->text(), y2);
        QVERIFY2(SurfaceRgb(Draw3D->Scene) == before, c.name);
    }
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    // The in-process --version case expects "parasurf 9.8", the same name and version set here.
    TApplication::setApplicationName(QStringLiteral("parasurf"));
    TApplication::setApplicationVersion(QStringLiteral("9.8"));
    TestStartup test;
    // qExec also receives argc and argv, so Qt Test's command-line options still apply.
    return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"
