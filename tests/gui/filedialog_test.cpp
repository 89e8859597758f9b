// The real file dialog behind every menu's question for a file name: the one
// test that drives it; the menus' tests answer in its place.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "dialoganswer.h"
#include "gui/application.h"
#include "gui/filedialog.h"

class TestFileDialog : public QObject {
    Q_OBJECT

private slots:
    void AnswersEachKindOfQuestion();
    void CancelGivesAnEmptyName();
    void ChosenTypeCompletesABareName();
    void TheChosenFilterGivesTheSuffix();
};

void TestFileDialog::AnswersEachKindOfQuestion()
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath();
    {
        QFile existing(QDir(folder).filePath(QStringLiteral("old.parasurf.json")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        TFileQuestion question;
        QString typed;         // the name the user types
        QString shownFolder;   // the folder the dialog opens in
        QString proposed;      // the file it proposes, empty when none
        QString chosen;
    } const cases[] = {
        {"open an existing scene", {"Open scene", folder, "Scenes (*.parasurf.json)", false, {}},
         "old.parasurf.json", folder, {}, folder + "/old.parasurf.json"},
        {"save, the suffix added", {"Save scene as", folder, "Scenes (*.parasurf.json)", true, "parasurf.json"},
         "band", folder, {}, folder + "/band.parasurf.json"},
        {"save with a proposed name", {"Save picture as", folder + "/parasurf.png", "PNG images (*.png)", true, "png"},
         "shot.png", folder, folder + "/parasurf.png", folder + "/shot.png"},
        {"export, no suffix", {"Export surface", folder + "/surface.obj", "Binary STL (*.stl)", true, {}},
         "mesh", folder, folder + "/surface.obj", folder + "/mesh"},
    };
    for (const Case& c : cases) {
        QString caption, shownFolder, proposed;
        TModalAnswerer answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog == nullptr)
                return false;
            // What the dialog shows before the first answer types over it.
            if (caption.isNull()) {
                caption = dialog->windowTitle();
                shownFolder = dialog->directory().absolutePath();
                proposed = dialog->selectedFiles().value(0);
            }
            // Typed into the name field, as a user does: selectFile leaves
            // the field alone once it has the focus.
            auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (nameField == nullptr)
                return false;
            nameField->setText(c.typed);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept, public through QDialog
            return true;
        });
        const QString chosen = AskWithFileDialog(nullptr, c.question);
        QVERIFY2(answer.Problem().isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(c.name, answer.Problem())));
        QCOMPARE(answer.Closed(), 1);
        QVERIFY2(caption == c.question.Caption, c.name);
        QVERIFY2(shownFolder == c.shownFolder, qPrintable(QStringLiteral("%1: %2").arg(c.name, shownFolder)));
        if (!c.proposed.isEmpty())
            QVERIFY2(proposed == c.proposed, qPrintable(QStringLiteral("%1: %2").arg(c.name, proposed)));
        QVERIFY2(chosen == c.chosen, qPrintable(QStringLiteral("%1: %2").arg(c.name, chosen)));
    }
}

void TestFileDialog::CancelGivesAnEmptyName()
{
    QTemporaryDir dir;
    TModalAnswerer answer([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog != nullptr)
            dialog->reject();
        return dialog != nullptr;
    });
    QVERIFY(AskWithFileDialog(nullptr, {"Save scene as", dir.path(), "Scenes (*.parasurf.json)", true, {}}).isEmpty());
    QVERIFY2(answer.Problem().isEmpty(), qPrintable(answer.Problem()));
    QCOMPARE(answer.Closed(), 1);
}

void TestFileDialog::ChosenTypeCompletesABareName()
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath();
    const QString filters = QStringLiteral("Wavefront OBJ (*.obj);;Binary STL (*.stl);;PLY (*.ply)");
    struct Case {
        const char* name;
        int downs;  // presses of Down in the type box, as a user chooses
        QString typed;
        QString chosen, filter;
    } const cases[] = {
        {"the first type", 0, "mesh", folder + "/mesh.obj", "Wavefront OBJ (*.obj)"},
        {"the second type", 1, "mesh", folder + "/mesh.stl", "Binary STL (*.stl)"},
        {"the third type", 2, "mesh", folder + "/mesh.ply", "PLY (*.ply)"},
        {"a name with its own extension", 2, "mesh.stl", folder + "/mesh.stl", "PLY (*.ply)"},
    };
    for (const Case& c : cases) {
        TModalAnswerer answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* types = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* nameField = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (dialog == nullptr || types == nullptr || nameField == nullptr)
                return false;
            for (int i = 0; i < c.downs; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            nameField->setText(c.typed);
            static_cast<QDialog*>(dialog)->accept();
            return true;
        });
        QString filter;
        const QString chosen = AskWithFileDialog(nullptr, {"Export surface", folder, filters, true, {}, &filter});
        QVERIFY2(answer.Problem().isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(c.name, answer.Problem())));
        QVERIFY2(chosen == c.chosen, qPrintable(QStringLiteral("%1: %2").arg(c.name, chosen)));
        QVERIFY2(filter == c.filter, qPrintable(QStringLiteral("%1: %2").arg(c.name, filter)));
    }
}

// Save picture as… offers three formats; the one chosen names the suffix a
// name typed without one gets, as the user sees it in the filter.
void TestFileDialog::TheChosenFilterGivesTheSuffix()
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath();
    const QString filters = QStringLiteral("PNG images (*.png);;SVG pictures (*.svg);;PDF documents (*.pdf)");
    struct Case {
        int filter;  // the index chosen in the dialog's filter box; -1 leaves the first
        QString typed, chosen;
    } const cases[] = {
        {-1, "shot", "shot.png"},
        {1, "shot", "shot.svg"},
        {2, "shot", "shot.pdf"},
        {0, "shot", "shot.png"},
        {2, "shot.png", "shot.png"},  // a suffix typed is kept
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("%1 with filter %2").arg(c.typed).arg(c.filter);
        TModalAnswerer answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* nameField = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            auto* filterBox = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
            if (nameField == nullptr || filterBox == nullptr)
                return false;
            // As a user picks a filter from the box, which says so by both
            // its signals.
            if (c.filter >= 0) {
                filterBox->setCurrentIndex(c.filter);
                emit filterBox->activated(c.filter);
                emit filterBox->textActivated(filterBox->currentText());
            }
            nameField->setText(c.typed);
            static_cast<QDialog*>(dialog)->accept();
            return true;
        });
        const QString chosen =
            AskWithFileDialog(nullptr, {"Save picture as", folder + "/parasurf.png", filters, true, "png"});
        QVERIFY2(answer.Problem().isEmpty(), qPrintable(name + ": " + answer.Problem()));
        QVERIFY2(chosen == folder + "/" + c.chosen, qPrintable(name + ": " + chosen));
    }
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestFileDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "filedialog_test.moc"
