/*
 * Turns the program's arguments into a TStartup and opens the scene they name. ReadStartup returns
 * early with an exit code and text for bad usage, --help or --version. Otherwise it records the
 * one optional scene file, which OpenStartupScene opens once the panel exists.
 */
#include "gui/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "gui/controlpanel.h"
#include "gui/scenemenu.h"

TStartup ReadStartup(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws parametric surfaces."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A scene file (NAME.parasurf.json) to open at once."),
                                 QStringLiteral("[FILE]"));
    TStartup startup;
    // More than one file is no parser error, so the parser's error text is empty and the code's
    // own message is used instead. The help text is added so the usage shows beside the error.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString error =
            parser.errorText().isEmpty() ? QStringLiteral("Only one scene file can be opened.") : parser.errorText();
        startup.ExitCode = StartupUsageExit;
        startup.Text = error + QStringLiteral("\n") + parser.helpText();
        return startup;
    }
    // --help-all, which the parser adds beside --help, shows Qt's own options too.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        startup.ExitCode = 0;
        startup.Text = parser.helpText();
        return startup;
    }
    if (parser.isSet(version)) {
        startup.ExitCode = 0;
        startup.Text = QCoreApplication::applicationName() + QLatin1Char(' ') +
                       QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return startup;
    }
    // value(0) is empty when no file was given, which OpenStartupScene takes as keeping the
    // defaults.
    startup.SceneFile = parser.positionalArguments().value(0);
    return startup;
}

void OpenStartupScene(TControl_Panel& panel, const TStartup& startup)
{
    // Without a scene menu among the panel's children, nothing is opened.
    if (startup.SceneFile.isEmpty())
        return;
    // The menu's own open: the same fields, y to, picture and message box.
    if (auto* scenes = panel.findChild<TSceneMenu*>())
        scenes->OpenScene(startup.SceneFile);
}
