#include "gui/filedialog.h"

#include <QFileDialog>

QString AskWithFileDialog(QWidget* parent, const TFileQuestion& question)
{
    // Given a path, the dialog opens its folder with its file name selected.
    QFileDialog dialog(parent, question.Caption, question.Start, question.Filter);
    dialog.setAcceptMode(question.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!question.Save)
        dialog.setFileMode(QFileDialog::ExistingFile);
    // With the suffix added by the dialog itself, it asks before replacing the
    // file that will really be written.
    if (!question.DefaultSuffix.isEmpty())
        dialog.setDefaultSuffix(question.DefaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::function<QString(QWidget*, const TFileQuestion&)> AskFileName = AskWithFileDialog;
