#pragma once
// What the page's script calls in the core, as plain C functions: texts in,
// JSON text out. A returned text lives until the next call of the same
// function, long enough for the script to copy it.
#include <cstdint>

extern "C" {
// The sixteen fields: [{"name", "label", "value"}], in the panel's order;
// a field's name is its scene key ("y2" for the derived y limit).
const char* PsFields();
// One pass over the words in `request` ({"words": {key: text}, the fields'
// and the options' as the command line names them without dashes ("fx",
// "grid": "80x20", "hidden": "exact", "skip-undefined": "1", ...), "y2",
// "width", "height"}):
// {"outcome": "ok"|"message"|"fault"|"stopped", "message", "place",
// "field", "character", "surface", "notes", "warnings"}, the warnings those
// of the number fields read only in part; "surface" counts from 0, the
// fields' own first, and is -1 in a scene of one surface. With the "axes"
// word, "frame": the frame round the quads ({"far", "near", "ticks":
// [[[u, v], [u, v]]], "labels": [{"at", "text", "alignX", "alignY", "size"}],
// "lineWidth", "capHeight", "colour", "bar": {"x", "y", "width", "height",
// "palette"} or null}, or null when there is none) and "background". The
// picture is then at PsPixels(), with the "axes" word its background clear
// (alpha 0) for the page to lay over the frame's far edges.
const char* PsRender(const char* request);
// The picture of the last pass, RGBA, row after row.
const uint8_t* PsPixels();
int32_t PsPixelsWidth();
int32_t PsPixelsHeight();

// ["y2"]: y to derived from the window fields for a picture of that size,
// as leaving a window field does; {"fault": report, "place"} when the
// fields fault.
const char* PsSetY2(const char* x1, const char* x2, const char* y1, int32_t width, int32_t height);
// The view's (or, with `light`, the light's) two angles as the desktop
// turns them: a drag `across` and `down` pixels from where it started, or
// with `key`, one arrow key's step (-1, 0 or 1 each way) from where they
// are: ["horizontal", "vertical"]. This and the two below answer {"fault":
// report} when a text faults, as the desktop's error box.
const char* PsTurn(const char* horizontal, const char* vertical, int32_t across, int32_t down,
                   int32_t key, int32_t light);
// ["distance"] after `notches` wheel notches.
const char* PsMoveEye(const char* distance, double notches);
// ["x1", "x2", "y1"] after `notches` wheel notches of zoom.
const char* PsZoom(const char* x1, const char* x2, const char* y1, const char* y2, double notches);
// PsZoom and PsMoveEye for the wheel: a run of its events, however small
// each, moves as far as one event of their sum (the run ends when the texts
// given are not those its last event gave).
const char* PsWheelZoom(const char* x1, const char* x2, const char* y1, const char* y2, double notches);
const char* PsWheelEye(const char* distance, double notches);
// ["x1", "x2", "y1"] after two fingers spread to `spread` times their
// distance about the point (`across`, `down`), fractions of the `width` x
// `height` picture from its top-left corner.
const char* PsPinch(const char* x1, const char* x2, const char* y1, const char* y2, double spread, double across,
                    double down, int32_t width, int32_t height);

// The preview's quads: those of the worker's last pass drawn to its end
// (none after any other), twelve coordinates each (A, B, C, D) and six
// colour bytes (front and back red, green, blue before the light).
int32_t PsPreviewCount();
const double* PsPreviewCorners();
const uint8_t* PsPreviewColours();
// The camera of the request's words (as PsRender's) for the preview:
// {"eye", "normal", "axes": [xu, yu, zu, xv, yv, zv], "scale", "offset",
// "light", "background"}, or null when the words or the camera fault.
const char* PsPreviewCamera(const char* request);

// The history of views, as the desktop's view window keeps it. A state is
// the texts of the fields PsViewFields names, in its order.
// ["alpha", ...]: the scene keys of the fields a view's state holds.
const char* PsViewFields();
// `state` is where Home goes back to: at Start and when a scene is opened.
void PsRememberHome(const char* state);
// The mouse or the keys changed the view from `before` to `after`.
void PsViewChanged(const char* before, const char* after);
// The state to go to from `now`: Ctrl+Z, Ctrl+Shift+Z, Home. null when there
// is no step to undo or redo.
const char* PsUndo(const char* now);
const char* PsRedo(const char* now);
const char* PsGoHome(const char* now);

// A scene file's bytes read: {"ok": true, "title", "colour", "fields":
// {key: text}, "first", "surfaces"} or {"ok": false, "message"}. "first"
// holds the scene keys of the first surface's own title and side colours
// that it has ("surface-title", "front", "back"), "surfaces" the further
// surfaces as a scene file's objects with every key.
const char* PsReadScene(const char* bytes, const char* fileName);
// The fields ({key: text}, with the surfaces' scene keys, "surfaces" the
// further ones' list as JSON text), title and colouring ("sides", "height",
// "r", "s") as a scene file's text: {"ok", "text"} or {"ok": false,
// "message"}.
const char* PsWriteScene(const char* fields, const char* title, const char* colour);
// A link's entries ({key: text}, as the address holds them) read as the
// command line reads its options and a scene file its keys: {"ok": true,
// "title", "colour", "fields": {key: text}, "first", "surfaces", "exact",
// "skip", "gridR", "gridS", "antialias", "axes", "lang" ("cs", "en" or
// null)} or {"ok": false, "message"}.
const char* PsReadLink(const char* entries);
// The entries of a link that draws the words ({key: text}) again:
// [[key, text]], the options only where they are not their defaults.
const char* PsLink(const char* words);
// A scene's title as a download's file stem (the text itself, not JSON),
// empty when the title leaves none.
const char* PsFileStem(const char* title);
// text (a message, a fault's report, a note or any other line) in the
// language named ("cs" or "en"), from the core's one table of messages.
const char* PsTranslated(const char* text, const char* language);
// The gallery: [{"name", "title", "colour", "fields": {key: text}, "first",
// "surfaces"}], in name order.
const char* PsExamples();
// {"most": the most surfaces a scene holds, "surface": a new surface's
// object, every key at its default}.
const char* PsSurfaceDefaults();
}
