#include "gui/exportmenu.h"

#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QWidget>

#include "files/meshfile.h"
#include "pass/surfacegrid.h"
#include "scene/fields.h"
#include "gui/errorbox.h"
#include "gui/filedialog.h"
#include "gui/picturefile.h"

namespace {

struct TGridChoice {
    int32_t R, S;
};
constexpr TGridChoice GridChoices[] = {{80, 20}, {160, 40}, {320, 80}, {640, 160}};

} // namespace

TExportMenu::TExportMenu(QWidget* window) : QObject(window), Window(window)
{
    auto* gridMenu = new QMenu(QStringLiteral("Grid"), window);
    Grid = new QActionGroup(this);
    for (const TGridChoice& choice : GridChoices) {
        QAction* action = gridMenu->addAction(QStringLiteral("%1 x %2").arg(choice.R).arg(choice.S));
        action->setCheckable(true);
        action->setChecked(choice.R == PlainGridR && choice.S == PlainGridS);
        action->setData(QPoint(choice.R, choice.S));
        Grid->addAction(action);
    }
    window->addAction(gridMenu->menuAction());

    auto* exportSurface = new QAction(QStringLiteral("Export surface\u2026"), this);
    connect(exportSurface, &QAction::triggered, this, [this] { AskAndExportSurface(); });
    window->addAction(exportSurface);
    auto* saveAnimation = new QAction(QStringLiteral("Save turning animation\u2026"), this);
    connect(saveAnimation, &QAction::triggered, this, [this] { AskAndSaveAnimation(); });
    window->addAction(saveAnimation);
}

void TExportMenu::ApplyTo(TPassOptions& options) const
{
    const QPoint grid = Grid->checkedAction()->data().toPoint();
    options.GridR = grid.x();
    options.GridS = grid.y();
}

bool TExportMenu::ExportSurface(const QString& fileName, const TPassOptions& options)
{
    const THold hold(*this);
    bool written = false;
    RunHandler([&] {
        // A scene of its own: the window's picture and state stay as they are.
        TDraw3D scratch;
        TErrorPlace place;
        const TOutcome<std::vector<TSurfaceGrid>> grid =
            parasurf::SampleGrids(scratch, PanelTexts(), options, place);
        if (!grid.Ok())
            return ErrorBox(Said(grid.Message()));
        const std::string name = fileName.toStdString();
        const TMeshFormat format = MeshFormatFromFileName(name);
        std::optional<TErrorPlace> pointPlace;
        const TOutcome<TMesh> mesh = BuildSceneMesh(grid.Value(), options, format, pointPlace);
        if (!mesh.Ok())
            return ErrorBox(Said(mesh.Message()) + QString::fromStdString(
                pointPlace ? "\n" + PlaceText(*pointPlace) : std::string()));
        const TOutcome<> outcome = WriteMesh(mesh.Value(), name, format);
        if (!outcome.Ok())
            return ErrorBox(QString::fromStdString(outcome.Message()));
        written = true;
    });
    return written;
}

bool TExportMenu::SaveAnimation(const QString& fileName, const TAnimation& animation)
{
    const THold hold(*this);
    bool written = false;
    RunHandler([&] {
        // The dialog comes up once there are frames to count: a name refused
        // before the first frame is drawn shows its message alone, not behind
        // an empty progress dialog. A fault unwinds it before the box.
        std::unique_ptr<QProgressDialog> progress;
        TAnimationResult result;
        WriteAnimation(
            animation, fileName.toStdString(),
            [&](int32_t done, int32_t frames) {
                if (!progress) {
                    progress = std::make_unique<QProgressDialog>(QStringLiteral("Drawing the frames\u2026"),
                                                                 QStringLiteral("Cancel"), 0, frames, Window);
                    progress->setWindowModality(Qt::WindowModal);
                    progress->setMinimumDuration(0);
                }
                progress->setValue(done);
                QCoreApplication::processEvents();
                return !progress->wasCanceled();
            },
            result);
        // The error box stands alone in front of the view, not behind a
        // progress dialog that has nothing more to show.
        progress.reset();
        if (!result.Ok() && result.End != TAnimationEnd::Cancelled)
            ErrorBox(Said(result.Message));
        written = result.Ok();
    });
    return written;
}

QString WithMeshExtension(const QString& fileName, const QString& chosenFilter)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    const QString suffix = FilterSuffix(chosenFilter);
    return suffix.isEmpty() ? fileName : fileName + QLatin1Char('.') + suffix;
}

QString WithAnimationExtension(const QString& fileName)
{
    // A name with a '%' is a pattern of numbered PNG files, or the writer's
    // message says why it is none.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('%'))
        || fileName.endsWith(QLatin1String(".webp"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".webp");
}

void TExportMenu::AskAndExportSurface()
{
    QString chosenFilter;
    const QString fileName = WithMeshExtension(
        AskFileName(Window, {QStringLiteral("Export surface"),
                             Places->Proposed(QStandardPaths::DocumentsLocation, QStringLiteral("surface.obj")),
                             QStringLiteral("Wavefront OBJ (*.obj);;Binary STL (*.stl);;PLY (*.ply)"), true, {},
                             &chosenFilter}),
        chosenFilter);
    if (fileName.isEmpty())
        return;
    Places->Note(QStandardPaths::DocumentsLocation, fileName);
    if (MeshFormatFromFileName(fileName.toStdString()) == TMeshFormat::Unknown)
        return ErrorBox(QStringLiteral("A surface is exported as .obj, .stl or .ply."));
    ExportSurface(fileName, PassOptions());
}

QString AnimationTurnLabel(TTurn turn)
{
    return QString::fromUtf8(FieldOf(TurnedMember(turn)).Label);
}

namespace {

// One question of the animation's, in a dialog wide enough to show its
// whole title, which a window manager otherwise cuts in the middle.
int AskAnimation(QInputDialog& dialog)
{
    const QString title = QStringLiteral("Save turning animation");
    dialog.setWindowTitle(title);
    // The title bar's buttons and margins take about as much again as a short
    // title. The dialog's layout sets its minimum from its contents, so the
    // room goes to its label.
    constexpr int TitleBarRoom = 160;
    if (auto* label = dialog.findChild<QLabel*>())
        label->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(title) + TitleBarRoom);
    return dialog.exec();
}

}  // namespace

void TExportMenu::AskAndSaveAnimation()
{
    const QString fileName = WithAnimationExtension(
        AskFileName(Window, {QStringLiteral("Save turning animation"),
                             Places->Proposed(QStandardPaths::PicturesLocation, QStringLiteral("spin.webp")),
                             QStringLiteral("Animated WebP (*.webp)"), true, QStringLiteral("webp")}));
    if (fileName.isEmpty())
        return;
    Places->Note(QStandardPaths::PicturesLocation, fileName);
    TAnimation animation;
    QInputDialog frames(Window);
    frames.setInputMode(QInputDialog::IntInput);
    frames.setLabelText(QStringLiteral("Frames in one turn:"));
    frames.setIntRange(1, MaxFrames);
    frames.setIntValue(36);
    if (AskAnimation(frames) != QDialog::Accepted)
        return;
    animation.Frames = frames.intValue();
    // The angles by the panel's own labels.
    const QStringList turns = {AnimationTurnLabel(TTurn::Alpha), AnimationTurnLabel(TTurn::Beta),
                               AnimationTurnLabel(TTurn::Light)};
    QInputDialog turn(Window);
    turn.setComboBoxItems(turns);
    turn.setComboBoxEditable(false);
    turn.setLabelText(QStringLiteral("Angle that turns:"));
    if (AskAnimation(turn) != QDialog::Accepted)
        return;
    animation.Turn = static_cast<TTurn>(turns.indexOf(turn.textValue()));
    animation.Panel = PanelTexts();
    animation.Options = PassOptions();
    animation.Width = PictureSize().width();
    animation.Height = PictureSize().height();
    SaveAnimation(fileName, animation);
}
