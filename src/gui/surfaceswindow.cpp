/*
 * Keeps an editable copy of the scene's further surfaces in List, with one row per surface in Rows
 * and a form for the chosen row. The rows are kept in step so that row i of Rows always names
 * List[i]. Every edit in the form goes straight into the chosen surface through TakeForm.
 * ShowChosen fills the form from the chosen surface with Showing set, so that filling is not read
 * back as typing. Add, Remove and Move change List and Rows together, and the button handlers then
 * call Changed. The first surface's title and side colours have no field; they only pass through
 * ShowScene, TakeInto and ApplyTo.
 */
#include "gui/surfaceswindow.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "pass/errorplace.h"
#include "scene/colouring.h"
#include "scene/fields.h"

namespace {

// These are the colourings offered in the combo box, in its order. ShowChosen and TakeForm find
// them again by name.
constexpr TColouring ColourChoices[] = {TColouring::Sides, TColouring::Height, TColouring::R, TColouring::S};

// A row names its surface by its number in the scene, the panel's being the
// first, and by its title, else by its formulas.
QString RowText(int row, const TSurface& surface)
{
    const QString name = !surface.Title.empty()
                             ? QString::fromStdString(surface.Title)
                             : QString::fromStdString(surface.EditRovX + "; " + surface.EditRovY + "; "
                                                      + surface.EditRovZ);
    // The panel's surface is number 1, so row 0 shows as 2. For example, row 2 reads "4: "
    // followed by its title or its formulas.
    return QStringLiteral("%1: %2").arg(row + 2).arg(name);
}

QLineEdit* NewEdit(QWidget* parent, const QString& name, const QString& tip)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(tip);
    return edit;
}

// Two edits side by side, as the panel's from and to.
QWidget* Pair(QWidget* parent, QLineEdit* from, QLineEdit* to)
{
    auto* pair = new QWidget(parent);
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(from);
    layout->addWidget(to);
    return pair;
}

}  // namespace

// The field lambda below records each text edit against its TSurface member in Edits. ShowChosen,
// TakeForm and Edit all work by walking that list.
TSurfacesWindow::TSurfacesWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Surfaces"));
    // A tool window of the program: it never keeps the program alive alone.
    setAttribute(Qt::WA_QuitOnClose, false);
    Rows = new QListWidget(this);
    Rows->setToolTip(QStringLiteral("The surfaces drawn with the control panel's, which is surface 1"));
    AddButton = new QPushButton(QStringLiteral("Add"), this);
    RemoveButton = new QPushButton(QStringLiteral("Remove"), this);
    UpButton = new QPushButton(QStringLiteral("Up"), this);
    DownButton = new QPushButton(QStringLiteral("Down"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {AddButton, RemoveButton, UpButton, DownButton})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Rows, 1);
    top->addLayout(buttons);

    auto* form = new QFormLayout;
    const auto field = [this](std::string TSurface::*member, const char* name, const QString& tip) {
        QLineEdit* edit = NewEdit(this, QString::fromLatin1(name), tip);
        Edits.emplace_back(member, edit);
        return edit;
    };
    form->addRow(QStringLiteral("Title"), field(&TSurface::Title, "Title", QStringLiteral("Names the surface in its row and in messages")));
    for (const TSurfaceMember& member : SurfaceMembers) {
        const TPanelField& panel = FieldOf(member.Panel);
        QLineEdit* edit = field(member.Surface, panel.ControlName, QString::fromUtf8(panel.Tip));
        // Every member gets an edit in Edits, but only formula fields get a form row of their own
        // here. The r= and s= rows below find their range edits in Edits through Edit.
        if (IsFormulaField(panel))
            form->addRow(QString::fromUtf8(panel.Label), edit);
    }
    form->addRow(QStringLiteral("r="), Pair(this, Edit(&TSurface::EditR1), Edit(&TSurface::EditR2)));
    form->addRow(QStringLiteral("s="), Pair(this, Edit(&TSurface::EditS1), Edit(&TSurface::EditS2)));
    Colour = new QComboBox(this);
    for (const TColouring colouring : ColourChoices) {
        const QString name = QString::fromStdString(ColouringName(colouring));
        // The name is both the item's text and its data, so that findData in ShowChosen can match
        // it.
        Colour->addItem(name, name);
    }
    form->addRow(QStringLiteral("Colour"), Colour);
    Front = NewEdit(this, QStringLiteral("Front"), QStringLiteral("The front side's colour at full light, as #rrggbb"));
    Back = NewEdit(this, QStringLiteral("Back"), QStringLiteral("The back side's colour at full light, as #rrggbb"));
    form->addRow(QStringLiteral("Sides"), Pair(this, Front, Back));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);

    // Each text edit writes back through TakeForm on every keystroke. The event filter lets Enter
    // in the edit start a pass.
    for (auto& [member, edit] : Edits) {
        connect(edit, &QLineEdit::textEdited, this, [this] { TakeForm(); });
        edit->installEventFilter(this);
    }
    for (QLineEdit* edit : {Front, Back}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { TakeForm(); });
        edit->installEventFilter(this);
    }
    // The index also changes while ShowChosen fills the form; TakeForm ignores those changes
    // because Showing is set.
    connect(Colour, &QComboBox::currentIndexChanged, this, [this] { TakeForm(); });
    connect(Rows, &QListWidget::currentRowChanged, this, [this] { ShowChosen(); });
    // Wraps a change to the list so that Changed, when it is set, runs afterwards. Typing in the
    // form never calls Changed.
    const auto changed = [this](const std::function<void()>& step) {
        step();
        if (Changed)
            Changed();
    };
    connect(AddButton, &QPushButton::clicked, this, [this, changed] { changed([this] { Add(); }); });
    connect(RemoveButton, &QPushButton::clicked, this, [this, changed] { changed([this] { Remove(); }); });
    connect(UpButton, &QPushButton::clicked, this, [this, changed] { changed([this] { Move(-1); }); });
    connect(DownButton, &QPushButton::clicked, this, [this, changed] { changed([this] { Move(1); }); });
    // Shows an empty, disabled form and sets the buttons before any surfaces are given.
    ShowChosen();
}

void TSurfacesWindow::SetSurfaces(const std::vector<TSurface>& surfaces)
{
    List = surfaces;
    Rows->clear();
    for (size_t row = 0; row < List.size(); ++row)
        Rows->addItem(RowText(static_cast<int>(row), List[row]));
    // Rows->clear() leaves no current row, so choosing row 0 fires currentRowChanged.
    Choose(List.empty() ? -1 : 0);
    // Choosing -1 on an empty list may fire no signal, so the form is filled here in either case.
    ShowChosen();
}

void TSurfacesWindow::ShowScene(const TScene& scene)
{
    // These two values have no field in the form; they are kept only to be handed back by
    // TakeInto.
    FirstTitle = scene.SurfaceTitle;
    FirstSides = scene.Sides;
    SetSurfaces(scene.Further);
}

void TSurfacesWindow::TakeInto(TScene& scene) const
{
    scene.SurfaceTitle = FirstTitle;
    scene.Sides = FirstSides;
    scene.Further = List;
}

void TSurfacesWindow::ApplyTo(TPassOptions& options) const
{
    // A scratch scene carries the panel's colouring from options along with these surfaces.
    // TakeSceneSurfaces then puts the surfaces into options.
    TScene scene;
    scene.Colour = options.Colour;
    TakeInto(scene);
    TakeSceneSurfaces(scene, options);
}

QLineEdit* TSurfacesWindow::ShowField(int32_t surface, int32_t field)
{
    // Surface 0 is the panel's, so surface 1 is row 0; for example, surface 3 chooses row 2.
    const int row = surface - 1;
    if (row < 0 || row >= static_cast<int>(List.size()) || field < 0 || field >= FieldCount)
        return nullptr;
    show();
    raise();
    Choose(row);
    // field indexes PanelFields. The result is the edit whose surface member maps to that panel
    // member, or nullptr when none does.
    for (const TSurfaceMember& member : SurfaceMembers)
        if (member.Panel == PanelFields[static_cast<size_t>(field)].Member)
            return Edit(member.Surface);
    return nullptr;
}

int TSurfacesWindow::Chosen() const
{
    const int row = Rows->currentRow();
    // Rows may briefly hold a current row past the end of List while both are being changed; such
    // a row counts as none.
    return row >= 0 && row < static_cast<int>(List.size()) ? row : -1;
}

void TSurfacesWindow::Choose(int row)
{
    Rows->setCurrentRow(row);
}

QLineEdit* TSurfacesWindow::Edit(std::string TSurface::*member) const
{
    for (const auto& [each, edit] : Edits)
        if (each == member)
            return edit;
    return nullptr;
}

void TSurfacesWindow::Add()
{
    // The scene holds the panel's surface as well.
    if (List.size() + 1 >= MaxSurfaces)
        return;
    // The new surface takes TSurface's default texts.
    List.emplace_back();
    Rows->addItem(RowText(static_cast<int>(List.size()) - 1, List.back()));
    // Choosing the new row fires currentRowChanged, which fills the form and sets the buttons
    // through ShowChosen.
    Choose(static_cast<int>(List.size()) - 1);
}

void TSurfacesWindow::Remove()
{
    const int row = Chosen();
    if (row < 0)
        return;
    // Erasing from List first and then taking the row keeps row i naming List[i]. takeItem hands
    // the item back, and it is deleted here.
    List.erase(List.begin() + row);
    delete Rows->takeItem(row);
    // The rows after it move up a number.
    for (int each = row; each < static_cast<int>(List.size()); ++each)
        ShowRow(each);
    // This chooses the row that took the removed one's place, or the new last row. For example,
    // removing row 2 of 3 chooses min(2, 1) = 1. An empty list gives -1.
    Choose(std::min(row, static_cast<int>(List.size()) - 1));
    // The chosen index may be unchanged while it now names another surface, in which case no
    // signal fires; so the form is refilled here.
    ShowChosen();
}

void TSurfacesWindow::Move(int by)
{
    const int row = Chosen(), to = row + by;
    // Moving up from row 0, or down from the last row, does nothing.
    if (row < 0 || to < 0 || to >= static_cast<int>(List.size()))
        return;
    std::swap(List[static_cast<size_t>(row)], List[static_cast<size_t>(to)]);
    // Both rows carry their position in their text, so both are renumbered.
    ShowRow(row);
    ShowRow(to);
    Choose(to);
}

void TSurfacesWindow::ShowRow(int row)
{
    Rows->item(row)->setText(RowText(row, List[static_cast<size_t>(row)]));
}

void TSurfacesWindow::ShowChosen()
{
    const int row = Chosen();
    // With no row chosen, the form shows a default TSurface and is disabled.
    const TSurface shown = row >= 0 ? List[static_cast<size_t>(row)] : TSurface();
    // Setting the texts and the combo index fires textEdited or currentIndexChanged handlers; this
    // flag makes TakeForm ignore them.
    Showing = true;
    for (auto& [member, edit] : Edits) {
        edit->setText(QString::fromStdString(shown.*member));
        edit->setEnabled(row >= 0);
    }
    Colour->setCurrentIndex(Colour->findData(QString::fromStdString(ColouringName(shown.Colour))));
    Front->setText(QString::fromStdString(RgbText(shown.Sides.Front)));
    Back->setText(QString::fromStdString(RgbText(shown.Sides.Back)));
    for (QWidget* widget : std::initializer_list<QWidget*>{Colour, Front, Back})
        widget->setEnabled(row >= 0);
    Showing = false;
    // The buttons depend on the chosen row and the list's length, so they are reset after each
    // fill.
    EnableButtons();
}

void TSurfacesWindow::TakeForm()
{
    const int row = Chosen();
    if (Showing || row < 0)
        return;
    TSurface& surface = List[static_cast<size_t>(row)];
    for (const auto& [member, edit] : Edits)
        surface.*member = edit->text().toStdString();
    // A name the combo box does not hold falls back to Sides.
    surface.Colour = ColouringFromName(Colour->currentData().toString().toStdString()).value_or(TColouring::Sides);
    // A colour half typed keeps the last whole one.
    if (const std::optional<TRgbColour> front = RgbFromText(Front->text().toStdString()))
        surface.Sides.Front = *front;
    if (const std::optional<TRgbColour> back = RgbFromText(Back->text().toStdString()))
        surface.Sides.Back = *back;
    // Only the chosen row's text is updated; Changed is not called, so typing alone does not
    // redraw.
    ShowRow(row);
}

void TSurfacesWindow::EnableButtons()
{
    const int row = Chosen(), rows = static_cast<int>(List.size());
    // MaxSurfaces counts the panel's surface too, so the list holds at most MaxSurfaces - 1
    // surfaces.
    AddButton->setEnabled(List.size() + 1 < MaxSurfaces);
    RemoveButton->setEnabled(row >= 0);
    UpButton->setEnabled(row > 0);
    DownButton->setEnabled(row >= 0 && row + 1 < rows);
}

// Return or Enter in any filtered edit calls Start, when it is set, and is consumed. Any other
// event goes on as usual.
bool TSurfacesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Start) {
            Start();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TSurfacesWindow* AddSurfacesWindow(QWidget& view)
{
    // The window is a child of view with Qt::Window, so it is a separate window destroyed with
    // view.
    auto* window = new TSurfacesWindow(&view);
    // Shown by its item alone, never along with the view.
    window->hide();
    auto* item = new QAction(QStringLiteral("Surfaces\u2026"), &view);
    item->setToolTip(QStringLiteral("The surfaces drawn with the control panel's"));
    // The item also brings a window that is already open to the front and gives it the focus.
    QObject::connect(item, &QAction::triggered, window, [window] {
        window->show();
        window->raise();
        window->activateWindow();
    });
    view.addAction(item);
    return window;
}
