#pragma once
// The control panel: the main window with the sixteen parameter fields and
// the Start and Exit buttons.
#include <memory>
#include <vector>

#include <QWidget>

#include "pass/pass.h"
#include "gui/errorbox.h"

struct TPanelField;
class QLabel;
class QLineEdit;
class QPushButton;
class TPassRunner;
class TSurfacesWindow;
class TViewInput;
class TViewWindow;

class TControl_Panel : public QWidget {
public:
    TControl_Panel();
    ~TControl_Panel() override;

    // The event handlers.
    void SetDraw3D();
    void Plocha();
    void SetY2();
    // SetY2 for a picture that took a new size.
    void FollowPictureSize();
    // SetY2 as leaving a window field calls it: a fault goes to the error
    // box with y to as its place.
    void DeriveY2Said();
    void Exit();

    // The sixteen field texts as the surface pass reads them.
    TPanelTexts Texts() const;
    // Fills the fields a user types into; the derived y limit keeps its text.
    void SetTexts(const TPanelTexts& texts);
    // The edit of one row of the field table.
    QLineEdit* Edit(const TPanelField& field) const;
    // What the error box shows of a place and where it puts the focus.
    TErrorBoxPlace BoxPlace(const TErrorPlace& place) const;

    QPushButton* Start_Button;
    QLabel* StaticText10;
    QLineEdit* EditAlfa;
    QLineEdit* EditBeta;
    QLabel* StaticText14;
    QLabel* StaticText15;
    QLabel* StaticText16;
    QLineEdit* EditX1;
    QLineEdit* EditX2;
    QLineEdit* EditY1;
    QLineEdit* EditY2;
    QPushButton* Exit_Button;
    QLabel* StaticText1;
    QLineEdit* EditR1;
    QLineEdit* EditR2;
    QLineEdit* EditS1;
    QLineEdit* EditS2;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QLineEdit* EditRovX;
    QLineEdit* EditRovY;
    QLineEdit* EditRovZ;
    QLabel* StaticText5;
    QLabel* StaticText6;
    QLabel* StaticText7;
    QLabel* StaticText8;
    QLabel* StaticText9;
    QLineEdit* EditD;
    QLabel* StaticText13;
    QLineEdit* EditAlfaLight;
    QLineEdit* EditBetaLight;

    // The surfaces drawn with the panel's; a child window of the view.
    TSurfacesWindow* Surfaces = nullptr;
    // Runs every pass: Start's, and the frames of turning the view.
    std::unique_ptr<TPassRunner> Runner;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* MakeButton(const char* name, QRect place, const char* caption);
    QLabel* MakeStatic(const char* name, QRect place, const char* caption, int fontHeight);
    QLineEdit* MakeEdit(const char* name, QRect place, const std::string& text);
    bool IsWindowField(const QObject* watched) const;
    void ShowY2(const QString& text);

    std::vector<QWidget*> TabOrder;
    bool Started = false;  // a pass has been asked for since the panel opened
    std::unique_ptr<TViewInput> Input;
};
