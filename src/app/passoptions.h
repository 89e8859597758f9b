#pragma once
// How a surface pass runs, beyond the sixteen panel texts. Every default is
// the plain pass: a picture made with default options is the picture made
// without any.
struct TPassOptions {
    // Leave out the quads whose corners cannot be computed or projected,
    // paint the rest and end with a note, instead of ending at the first.
    bool SkipUndefined = false;
};
