#pragma once
// Asking the user for a file name. The menus ask through AskFileName, never a
// dialog of their own, so that a test can answer in place of the user without
// a modal loop; only the dialog's own test drives the real one.
#include <functional>

#include <QStandardPaths>
#include <QString>

class QWidget;

// One question a menu asks: what the dialog shows and how it completes a name.
struct TFileQuestion {
    QString Caption;
    // The folder the dialog starts in, or a path whose file name it proposes.
    QString Start;
    QString Filter;
    bool Save = true;        // else an existing file is opened
    QString DefaultSuffix;   // added by the dialog to a name typed without one
    // When given, receives the filter the user left chosen, so that a menu
    // can complete a name by the type chosen ("Binary STL (*.stl)").
    QString* ChosenFilter = nullptr;
};

// The suffix of a filter's first pattern: "svg" for "SVG pictures (*.svg)";
// empty when it has none.
QString FilterSuffix(const QString& filter);

// The file dialog: the chosen name, or an empty name when the user cancelled.
QString AskWithFileDialog(QWidget* parent, const TFileQuestion& question);

// What the menus call; AskWithFileDialog unless a test has put a stand-in here.
extern std::function<QString(QWidget* parent, const TFileQuestion& question)> AskFileName;

// The user's folder of that kind when it exists, else the home folder: a
// dialog given a folder that does not exist takes its name as the file name.
QString ExistingFolder(QStandardPaths::StandardLocation kind);

// A title as a file name's stem (FileStemOfTitle): the characters a file
// name cannot hold (or that some systems refuse) become '-'; empty when
// nothing is left.
QString TitleAsFileStem(const QString& title);
