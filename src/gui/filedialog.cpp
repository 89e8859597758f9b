#include "gui/filedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "front/filestem.h"

QString FilterSuffix(const QString& filter)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\(\\*\\.([^ )]+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString AskWithFileDialog(QWidget* parent, const TFileQuestion& question)
{
    // Given a path, the dialog opens its folder with its file name selected.
    QFileDialog dialog(parent, question.Caption, question.Start, question.Filter);
    dialog.setAcceptMode(question.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!question.Save)
        dialog.setFileMode(QFileDialog::ExistingFile);
    // With the suffix added by the dialog itself, it asks before replacing the
    // file that will really be written.
    if (!question.DefaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(question.DefaultSuffix);
        // Among several filters, the one chosen gives the suffix: "SVG
        // pictures (*.svg)" makes a typed "cup" into cup.svg.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            const QString suffix = FilterSuffix(filter);
            if (!suffix.isEmpty())
                dialog.setDefaultSuffix(suffix);
        });
    } else if (question.ChosenFilter != nullptr) {
        // The type chosen is the suffix a bare name gets, so that the dialog
        // asks about the file of that full name.
        dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterSuffix(filter)); });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (question.ChosenFilter != nullptr)
        *question.ChosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

std::function<QString(QWidget*, const TFileQuestion&)> AskFileName = AskWithFileDialog;

QString ExistingFolder(QStandardPaths::StandardLocation kind)
{
    const QString folder = QStandardPaths::writableLocation(kind);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

QString TitleAsFileStem(const QString& title)
{
    return QString::fromStdString(FileStemOfTitle(title.toStdString()));
}
