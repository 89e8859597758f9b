#include "gui/controlpanel.h"

#include <cstdlib>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "front/passstart.h"
#include "formula/formula.h"
#include "scene/fields.h"
#include "gui/drawaround.h"
#include "gui/errorbox.h"
#include "gui/exportmenu.h"
#include "gui/fieldtips.h"
#include "gui/helpwindow.h"
#include "gui/imagecontrol.h"
#include "gui/passrunner.h"
#include "gui/lookmenu.h"
#include "gui/scenemenu.h"
#include "gui/stepmenu.h"
#include "gui/surfaceswindow.h"
#include "gui/viewinput.h"
#include "gui/viewwindow.h"
#include "platform/floatfault.h"

namespace {

// The panel's client area; the frame around it belongs to the window manager.
constexpr int ClientWidth = 375;
constexpr int ClientHeight = 216;

// MS Sans Serif where it is installed; else a sans serif of Arial's width,
// which keeps the captions inside their boxes better than a wider face.
QFont PanelFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// A static text's font height is the whole character cell, internal leading
// included, while Qt's pixel size is the em without it. So take the largest
// size whose line fits the height: with the em at the full height the
// captions overrun their boxes.
QFont StaticTextFont(int fontHeight)
{
    QFont font = PanelFont(fontHeight);
    while (font.pixelSize() > 1 && QFontMetrics(font).height() > fontHeight)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

}  // namespace

TControl_Panel::TControl_Panel()
{
    setWindowTitle(QStringLiteral("Control Panel"));
    // The form's font: a character height of 10 pixels.
    setFont(PanelFont(10));
    resize(ClientWidth, ClientHeight);
    move(17, 41);

    // Created in keyboard order (static texts take no focus and stay out of
    // the chain); the field defaults are the pass's own.
    const TPanelTexts defaults;
    Start_Button = MakeButton("Start_Button", {252, 7, 39, 20}, "Start");
    StaticText10 = MakeStatic("StaticText10", {61, 7, 76, 20}, "Perspective", 15);
    EditAlfa = MakeEdit("EditAlfa", {124, 33, 39, 21}, defaults.EditAlfa);
    EditBeta = MakeEdit("EditBeta", {124, 59, 39, 21}, defaults.EditBeta);
    StaticText14 = MakeStatic("StaticText14", {279, 33, 39, 20}, "Scale", 15);
    StaticText15 = MakeStatic("StaticText15", {233, 59, 20, 20}, "x =", 15);
    StaticText16 = MakeStatic("StaticText16", {233, 85, 21, 20}, "y =", 15);
    EditX1 = MakeEdit("EditX1", {253, 59, 39, 21}, defaults.EditX1);
    EditX2 = MakeEdit("EditX2", {298, 59, 40, 21}, defaults.EditX2);
    EditY1 = MakeEdit("EditY1", {253, 85, 39, 21}, defaults.EditY1);
    EditY2 = MakeEdit("EditY2", {298, 85, 40, 21}, defaults.EditY2);
    Exit_Button = MakeButton("Exit_Button", {297, 7, 40, 20}, "Exit");
    StaticText1 = MakeStatic("StaticText1", {233, 111, 111, 20}, "Parameters Limits", 15);
    EditR1 = MakeEdit("EditR1", {253, 137, 39, 21}, defaults.EditR1);
    EditR2 = MakeEdit("EditR2", {298, 137, 40, 21}, defaults.EditR2);
    EditS1 = MakeEdit("EditS1", {253, 163, 39, 21}, defaults.EditS1);
    EditS2 = MakeEdit("EditS2", {298, 163, 40, 21}, defaults.EditS2);
    StaticText2 = MakeStatic("StaticText2", {233, 137, 15, 20}, "r=", 15);
    StaticText3 = MakeStatic("StaticText3", {233, 163, 18, 20}, "s=", 15);
    StaticText4 = MakeStatic("StaticText4", {13, 111, 39, 20}, "x(r,s)=", 15);
    EditRovX = MakeEdit("EditRovX", {59, 111, 150, 21}, defaults.EditRovX);
    EditRovY = MakeEdit("EditRovY", {59, 137, 150, 21}, defaults.EditRovY);
    EditRovZ = MakeEdit("EditRovZ", {59, 163, 150, 21}, defaults.EditRovZ);
    StaticText5 = MakeStatic("StaticText5", {13, 137, 40, 20}, "y(r,s)=", 15);
    StaticText6 = MakeStatic("StaticText6", {13, 163, 39, 20}, "z(r,s)=", 15);
    StaticText7 = MakeStatic("StaticText7", {13, 33, 93, 20}, "Horizont. angle", 15);
    StaticText8 = MakeStatic("StaticText8", {13, 59, 86, 20}, "Vertical angle", 15);
    StaticText9 = MakeStatic("StaticText9", {13, 85, 69, 20}, "Center Dist", 15);
    EditD = MakeEdit("EditD", {124, 85, 39, 21}, defaults.EditD);
    StaticText13 = MakeStatic("StaticText13", {168, 8, 32, 20}, "Light", 13);
    EditAlfaLight = MakeEdit("EditAlfaLight", {170, 33, 41, 21}, defaults.EditAlfaLight);
    EditBetaLight = MakeEdit("EditBetaLight", {170, 59, 41, 21}, defaults.EditBetaLight);

    for (size_t i = 1; i < TabOrder.size(); ++i)
        setTabOrder(TabOrder[i - 1], TabOrder[i]);
    // Only SetY2 writes the derived y limit.
    EditY2->setEnabled(false);

    Start_Button->setToolTip(QStringLiteral("Draws the surface of the fields (Enter in a field does the same)"));
    Exit_Button->setToolTip(QStringLiteral("Ends the program at once"));
    connect(Start_Button, &QPushButton::clicked, this, [this] { RunHandler([this] { Plocha(); }); });
    connect(Exit_Button, &QPushButton::clicked, this, [this] { Exit(); });

    SetDraw3D();
    ShowY2(EditY2->text());
    Runner = std::make_unique<TPassRunner>(
        *Draw3D, [this] { return Texts(); }, [this](const TErrorPlace& place) { return BoxPlace(place); });
    Draw3D->PictureResized = [this] { FollowPictureSize(); };
    Input = std::make_unique<TViewInput>(
        *Draw3D, *Draw3D->Image, *Runner,
        TViewFields{[this](std::string TPanelTexts::*member) { return Edit(FieldOf(member)); },
                    [this] { DeriveY2Said(); }});
    const auto showAndDraw = [this](const TPanelTexts& texts) {
        SetTexts(texts);
        // The y limit follows from the view's aspect, as when a window field is left.
        DeriveY2Said();
        RunHandler([this] { Plocha(); });
    };
    const TSceneFields sceneFields{[this] { return Texts(); }, showAndDraw,
                                   [] { return Draw3D->Look->Colouring(); },
                                   [](TColouring colouring) { Draw3D->Look->SetColouring(colouring); },
                                   [this](TScene& scene) { Surfaces->TakeInto(scene); },
                                   [this](const TScene& scene) { Surfaces->ShowScene(scene); }};
    const auto* scenes = new TSceneMenu(*this, *Draw3D, sceneFields);  // a child of the panel
    Surfaces = AddSurfacesWindow(*Draw3D);
    Draw3D->SceneSurfaces = [this](TPassOptions& options) { Surfaces->ApplyTo(options); };
    Surfaces->Start = [this] { RunHandler([this] { Plocha(); }); };
    // A surface added, removed or moved is drawn at once when a picture is.
    Surfaces->Changed = [this] {
        if (Started)
            RunHandler([this] { Plocha(); });
    };
    Draw3D->SavePlaces.SceneTitle = [scenes] { return scenes->SceneTitle(); };
    AddStepMenu(*Draw3D, *Input, *Runner);
    AddHelp(*Draw3D);  // last in the view's menu
    QList<QLineEdit*> formulas;
    for (const auto member : FormulaMembers)
        formulas.append(Edit(FieldOf(member)));
    new TFieldTips(this, findChildren<QLineEdit*>(), formulas);
}

TControl_Panel::~TControl_Panel()
{
    // Both work on the view window, so they go before it.
    Input.reset();
    Runner.reset();
    delete Draw3D;
    Draw3D = nullptr;
}

QPushButton* TControl_Panel::MakeButton(const char* name, QRect place, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->installEventFilter(this);
    TabOrder.push_back(button);
    return button;
}

QLabel* TControl_Panel::MakeStatic(const char* name, QRect place, const char* caption,
                                   int fontHeight)
{
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(StaticTextFont(fontHeight));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* TControl_Panel::MakeEdit(const char* name, QRect place, const std::string& text)
{
    auto* edit = new QLineEdit(QString::fromStdString(text), this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(place);
    edit->installEventFilter(this);
    TabOrder.push_back(edit);
    return edit;
}

void TControl_Panel::SetDraw3D()
{
    // The panel owns the view window and reaches it only through Draw3D.
    Draw3D = new TViewWindow();
    Draw3D->resize(ViewSide, ViewSide);
    Draw3D->SizePicture(ViewSide, ViewSide);
    Draw3D->move(400, 40);
    Draw3D->setWindowTitle(QStringLiteral("Duruz Idoro - Vuvorovi Zuzodev"));
    // A picture already drawn is drawn again the new way; before the first
    // Start the choice only waits for it.
    const auto redraw = [this] {
        if (Started)
            RunHandler([this] { Plocha(); });
    };
    connect(Draw3D->ExactHiddenSurfaces, &QAction::toggled, this, redraw);
    connect(Draw3D->DrawAround.Item, &QAction::toggled, this, redraw);
    connect(Draw3D->Export->Grid, &QActionGroup::triggered, this, redraw);
    connect(Draw3D->Look->Smooth, &QActionGroup::triggered, this, redraw);
    connect(Draw3D->Look->Colour, &QActionGroup::triggered, this, redraw);
    connect(Draw3D->Look->Axes, &QAction::toggled, this, redraw);
    Draw3D->Export->PanelTexts = [this] { return Texts(); };
    Draw3D->Export->HoldPasses = [this](bool hold) {
        if (hold)
            Runner->Halt();
        Runner->Hold(hold);
    };
    Draw3D->show();
}

QLineEdit* TControl_Panel::Edit(const TPanelField& field) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(field.ControlName));
}

TPanelTexts TControl_Panel::Texts() const
{
    TPanelTexts texts;
    for (const TPanelField& field : PanelFields)
        texts.*field.Member = Edit(field)->text().toStdString();
    return texts;
}

void TControl_Panel::SetTexts(const TPanelTexts& texts)
{
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            Edit(field)->setText(QString::fromStdString(texts.*field.Member));
}

TErrorBoxPlace TControl_Panel::BoxPlace(const TErrorPlace& place) const
{
    TErrorBoxPlace box;
    box.Text = QString::fromStdString(PlaceLines(place, Texts())).chopped(1);
    // A further surface's fields are in the Surfaces window.
    if (place.Surface > 0)
        box.Field = Surfaces->ShowField(place.Surface, place.Field);
    else if (place.Field >= 0 && place.Field < FieldCount)
        box.Field = Edit(PanelFields[static_cast<size_t>(place.Field)]);
    // The derived y limit takes no focus; the fields it comes from do.
    if (box.Field == EditY2)
        box.Field = EditY1;
    if (box.Field != nullptr && place.Character >= 0)
        box.Cursor = static_cast<int>(
            QString::fromUtf8(box.Field->text().toUtf8().left(place.Character)).size());
    return box;
}

void TControl_Panel::Plocha()
{
    Started = true;
    // The view of the last Start, or of the scene just opened, is where Home goes.
    Input->RememberHome();
    Runner->Run(TPassMode::Start);
}

void TControl_Panel::SetY2()
{
    TPanelTexts texts = Texts();
    DeriveY2(Draw3D->Scene, texts, Draw3D->width(), Draw3D->height());
    ShowY2(QString::fromStdString(texts.EditY2));
    EditY2->show();
}

void TControl_Panel::DeriveY2Said()
{
    RunHandler([this] {
        try {
            SetY2();
        } catch (const FloatFault& fault) {
            // The place names y to, which takes no focus: the focus stays
            // where the user put it.
            TErrorBoxPlace place;
            place.Text = QString::fromStdString(PlaceText(DerivingY2Place));
            ShowErrorAt(QString::fromStdString(FaultReport(fault)), place);
        }
    });
}

void TControl_Panel::FollowPictureSize()
{
    // The y limit follows the picture's new shape, as when a window field is
    // left, so that the next pass keeps the picture's proportions. Resizing
    // sends many sizes in a row: a window that cannot give a y limit is left
    // for leaving a field to report, once, not boxed at every size.
    try {
        SetY2();
    } catch (const FloatFault&) {
        return;
    }
    // A picture once drawn is drawn again at the new size by itself; the
    // sampling is kept, so only the view is worked out again.
    if (Started)
        Runner->Run(TPassMode::Step);
}

void TControl_Panel::ShowY2(const QString& text)
{
    // The field is narrow: it shows the start of a long value, sign first,
    // and the whole value as its tooltip.
    EditY2->setText(text);
    EditY2->setCursorPosition(0);
    EditY2->setToolTip(text);
}

void TControl_Panel::Exit()
{
    Draw3D->hide();
    // A running pass stops at its next report; its thread must be gone
    // before the program's memory is.
    Runner->Halt();
    // Halt at once: no confirmation, and the event loop is not resumed.
    std::exit(0);
}

bool TControl_Panel::IsWindowField(const QObject* watched) const
{
    return watched == EditX1 || watched == EditX2 || watched == EditY1;
}

bool TControl_Panel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && IsWindowField(watched)) {
        // Leaving the field within the panel, by keyboard or by a click that
        // Qt turns into a focus change before the click itself. Another window
        // taking the focus (the view, the error box) is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            DeriveY2Said();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return presses the button that has the focus; in a field, it
            // leaves the field, then starts the pass.
            if (watched == Exit_Button) {
                Exit_Button->click();
                return true;
            }
            if (IsWindowField(watched))
                DeriveY2Said();
            Start_Button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TControl_Panel::closeEvent(QCloseEvent* event)
{
    // The view window does not keep the program alive on its own, nor does
    // a pass that is running.
    Runner->Halt();
    Draw3D->hide();
    event->accept();
    QCoreApplication::quit();
}
