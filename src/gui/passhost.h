#pragma once
// What the surface pass sees of the desktop program: the view window and the
// error box.
#include <functional>
#include <optional>
#include <string>

#include "app/pass.h"
#include "gui/errorbox.h"

class TViewWindow;

// Turns the pass's place into what the error box shows and focuses.
using TPlaceLocator = std::function<TErrorBoxPlace(const TErrorPlace&)>;

class TWindowHost final : public TPassHost {
public:
    explicit TWindowHost(TViewWindow& view, TPlaceLocator locate = {})
        : View(view), Locate(std::move(locate)) {}
    void ShowView() override;
    void RepaintNow() override;
    void ShowError(const std::string& message) override;
    void ShowErrorPlace(const TErrorPlace& place) override { Place = place; }
    void ShowNote(const std::string& note) override;

    // Where the pass failed, once it has told.
    std::optional<TErrorPlace> Place;

private:
    TViewWindow& View;
    TPlaceLocator Locate;
};
