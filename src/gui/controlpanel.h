#pragma once
// The control panel: the main window with the sixteen parameter fields and
// the Start and Exit buttons.
#include <vector>

#include <QWidget>

#include "app/pass.h"
#include "gui/errorbox.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TViewWindow;

class TControl_Panel : public QWidget {
public:
    TControl_Panel();
    ~TControl_Panel() override;

    // The event handlers.
    void SetDraw3D();
    void Plocha();
    void SetY2();
    void Exit();

    // The sixteen field texts as the surface pass reads them.
    TPanelTexts Texts() const;
    // The edit of a field, by its index in the order of TPanelTexts.
    QLineEdit* FieldEdit(int32_t field) const;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* MakeButton(const char* name, QRect place, const char* caption);
    QLabel* MakeStatic(const char* name, QRect place, const char* caption, int fontHeight);
    QLineEdit* MakeEdit(const char* name, QRect place, const std::string& text);
    bool IsWindowField(const QObject* watched) const;

    std::vector<QWidget*> TabOrder;
};
