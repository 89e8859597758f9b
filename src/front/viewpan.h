#pragma once
// Moving the picture window as a plotting window moves: zooming about the
// point under the pointer and panning by a drag, worked on the panel's window
// texts (x from, x to, y from; y to is derived from the view's shape). The
// texts get as many decimals as the window's size needs, so that zooming
// keeps working at any scale instead of rounding back to where it was.
#include <array>
#include <string>
#include <vector>

// The window texts x from, x to, y from, y to.
using TWindowTexts = std::array<std::string, 4>;

// The decimals a window text is written with so that a change of `finest`
// survives the rounding: two, or more for a finer step. A zoom keeps a
// hundredth of the window's width, a pan a pixel.
int WindowDecimals(double finest);

// The window after `notches` wheel notches with the pointer at (`across`,
// `down`), fractions of the `width` x `height` picture from its top-left
// corner: positive notches zoom in by WindowFactorPerNotch each, and the
// point under the pointer stays where it is. A window that would shrink to
// nothing, or a step that changes no value, leaves the texts as they were.
TWindowTexts ZoomedWindowAbout(const TWindowTexts& window, double notches, double across, double down,
                               int width, int height);

// The window after two fingers on the picture spread apart (or pinched
// together) to `spread` times their distance, about the point between them
// at (`across`, `down`) as ZoomedWindowAbout takes it: the window shrinks by
// the spread, so what lay under the fingers stays under them.
TWindowTexts PinchedWindow(const TWindowTexts& window, double spread, double across, double down, int width,
                           int height);

// The window after the picture is dragged by (`right`, `down`) of its
// `width` x `height` pixels: what was under the pointer follows it, so the
// window moves the other way.
TWindowTexts PannedWindow(const TWindowTexts& window, int right, int down, int width, int height);

// The drag in pixels, right and down, that a wheel's `notches` (up positive)
// and `sideways` notches (right positive) make of a `width` x `height`
// picture: a notch moves it a tenth of its side, as a scroll moves a page, so
// up shows what lies above and a sideways wheel what lies beside; halves
// round away from nought. PannedWindow takes it as a drag.
struct TWheelPan {
    int Right = 0;
    int Down = 0;
};
TWheelPan WheelPan(double notches, double sideways, int width, int height);

// A run of wheel events. Each event's step is worked from the texts the run
// began with and the notches of all its events so far, so a fine wheel (a
// trackpad's many small events) moves the view as far as one coarse notch
// of the same total, instead of each event's rounding to the texts' decimals
// swallowing it or making it a hundredth at least. A run ends when anything
// else changes the texts.
struct TWheelRun {
    std::vector<std::string> Start;    // the texts the run began from
    std::vector<std::string> Reached;  // the texts its last event gave
    double Notches = 0;                // the notches of its events so far
};

// ZoomedWindow with the wheel's `notches` added to run: x from, x to and y
// from; y2 is y to as derived for the texts given.
std::array<std::string, 3> WheelZoomedWindow(TWheelRun& run, const std::string& x1, const std::string& x2,
                                             const std::string& y1, const std::string& y2, double notches);
// MovedDistance with the wheel's `notches` added to run.
std::string WheelMovedDistance(TWheelRun& run, const std::string& distance, double notches);

// Both give y to as the panel derives it from the picture's shape, y from +
// (x to - x from) x height / width, with the decimals of the other three: the
// panel's two decimals would bend the picture of a small window.

// The decimals after the point of a number's text.
int TextDecimals(const std::string& text);
