#pragma once
// What every front says when memory runs out in a pass or a save. The work
// is given up as a whole at the front's edge: a file being replaced is left
// as it was (the temporary file goes with the unwinding), the picture shown
// stays, and the program goes on, or the command line ends with a status of
// its own. Each front adds what it left as it was and what needs less.

// The sentence's start, without a capital.
inline constexpr const char* OutOfMemoryText = "not enough memory to finish";
