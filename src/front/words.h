#pragma once
// Option and scene-key words: a key and its text, as the command line's
// options, the page's link and request and a scene file's keys give them,
// read onto what a pass draws. One reader, so that "grid" "80x20" or
// "r2" "2*pi" means the same on every front.
#include <cstdint>
#include <string>
#include <vector>

#include "front/numberwarning.h"
#include "pass/pass.h"
#include "scene/scenefile.h"

constexpr int32_t MaxPictureSide = 8192;

struct TPictureSize {
    int32_t Width = ViewSide, Height = ViewSide;
    bool operator==(const TPictureSize&) const = default;
};

// One word: the key without the command line's dashes ("r2", "grid",
// "skip-undefined") and its text.
struct TWord {
    std::string Key;
    std::string Text;
};

// What words set: the scene (its texts, title and colouring), how the pass
// runs (its Colour is the scene's) and the picture's size; and the number
// fields given whose text was read only in part.
struct TWordsRead {
    TScene Scene;
    TPassOptions Options;
    TPictureSize Size;
    bool Axes = false;  // a frame round the surfaces: their box, ticks, labels and colour bar
    std::vector<TPartRead> PartReads;  // of the words' number fields, each once, in the order first given
};

// The keys that take a text: the fields' keys, "title", "colour", "size",
// "grid", "hidden" and "antialias".
const std::vector<std::string>& TextKeys();
// The keys of a flag, set by an empty text or "1" and cleared by "0":
// "skip-undefined" and "axes".
const std::vector<std::string>& FlagKeys();
// The keys of a scene's surfaces beyond the panel's: "surface-title",
// "front", "back" and "surfaces" (the further surfaces' list as JSON text),
// each taken as a scene file takes it. Words of the page and its link; the
// command line has options of its own for further surfaces.
const std::vector<std::string>& SurfaceKeys();
// True for a key of any of the three kinds.
bool IsWordKey(const std::string& key);

// Reads the words onto `read`, over what it holds: of a repeated key only the
// last counts. Every number field's text is taken as given (the pass reads
// it as the panel does) and noted in PartReads when read only in part. Then
// the size, the grid, the hidden surfaces, the smoothing and the colouring
// are checked in that order; the first that is no value of its key is the
// failure, the key named `prefix` + key ("--grid takes RxS, each from 1 to
// 1000"). The smoothing is checked against the size read: the picture drawn
// large must fit MaxSmoothSide. A key that is none of the above is a failure too.
TOutcome<> ReadWords(const std::vector<TWord>& words, TWordsRead& read, const std::string& prefix);

// The page's link: its scene keys taken as a scene file takes them, its other
// words read as above; a problem is named "the link: ...". "skip", an older
// link's word for "skip-undefined", is read as that.
TOutcome<TWordsRead> ReadLinkWords(const std::vector<TWord>& entries);
// The words of a link that draws `read` again: the title when there is one,
// every typed field, the colouring unless it is the side colours, the first
// surface's own title and side colours and the further surfaces when the
// scene has them, and each pass option that is not its default.
std::vector<TWord> LinkWords(const TWordsRead& read);
