#pragma once
// What the surface pass sees of the desktop program: the view window and the
// error box.
#include <string>

#include "app/pass.h"

class TViewWindow;

class TWindowHost final : public TPassHost {
public:
    explicit TWindowHost(TViewWindow& view) : View(view) {}
    void ShowView() override;
    void RepaintNow() override;
    void ShowError(const std::string& message) override;

private:
    TViewWindow& View;
};
