#pragma once
// What every front says when memory runs out in a pass or a save. The work
// is given up as a whole at the front's edge: a file being replaced is left
// as it was (the temporary file goes with the unwinding), and the program
// goes on, or the command line ends with a status of its own.

// The sentence, without a capital or the front's own hint of what needs less.
inline constexpr const char* OutOfMemoryText =
    "not enough memory to finish; nothing was written and every file is as it was";
