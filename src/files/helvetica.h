#pragma once
// What a PDF's text in the standard Helvetica font needs that the font itself
// does not carry: its bytes in the font's WinAnsi encoding and their width,
// so that a label can be centred or set flush right without embedding a font.
// Internal to the files room.
#include <string>

// The text (UTF-8) in WinAnsi, one byte a character; a character WinAnsi
// lacks becomes '?'.
std::string WinAnsiText(const std::string& utf8);
// The width of WinAnsi text in Helvetica, in thousandths of the font's size.
int HelveticaWidth(const std::string& winAnsi);
