#pragma once
// What the user typed: the sixteen texts of the control panel.
#include <string>

// The texts of the control panel's sixteen edit fields. A new one starts with
// every field at its default, from the field table (scene/fields.h).
struct TPanelTexts {
    TPanelTexts();

    std::string EditRovX;
    std::string EditRovY;
    std::string EditRovZ;
    std::string EditAlfa;
    std::string EditBeta;
    std::string EditD;
    std::string EditAlfaLight;
    std::string EditBetaLight;
    std::string EditX1;
    std::string EditX2;
    std::string EditY1;
    std::string EditY2;
    std::string EditR1;
    std::string EditR2;
    std::string EditS1;
    std::string EditS2;
};
