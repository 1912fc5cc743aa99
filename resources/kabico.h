// The program icon KABICO: a map of three zones with a bar chart, as XPM data.
#pragma once

namespace kab {

// Holds a 32 by 32 picture as XPM text. The first string gives width, height, 6 colours and 1
// character per pixel; six colour lines and 32 pixel rows follow, 39 strings in all. These numbers
// must agree with the data: a row keeps its 32 characters, and one more colour needs its own line
// and a 7 in the first string. The bars are three columns of b, each 3 pixels wide.
inline const char* const KABICO[] = {
    "32 32 6 1",
    ". c None",
    "k c #202020",
    "g c #8fc97a",
    "y c #f2d46b",
    "o c #e89a5a",
    "b c #2f5fa8",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kggggggggggggggggggggggggkyyyyyk",
    "kgggggggggggggggggggggggkyyyyyyk",
    "kggggggggggggggggggggggkyyyyyyyk",
    "kgggggggggggggggggggggkyyyyyyyyk",
    "kggggggggggggggggggggkyyyyyyyyyk",
    "kgggggggggggggggggggkyyyyyyyyyyk",
    "kggggggggggggggggggkyyyyyyyyyyyk",
    "kgggggggggggggggggkyyyyyyyyyyyyk",
    "kggggggggggggggggkyyyyyyyyyyyyyk",
    "kgggggggggggggggkyyyyyyyyyyyyyyk",
    "kggggggggggggggkyyyyyyyyyyyyyyyk",
    "kgggggggggggggkokyyyyyyyyyyyyyyk",
    "kggggggggggggkoookyyyyyyyyyyyyyk",
    "kgggggggggggkoooookyyyyyyyyyyyyk",
    "kggggggggggkoobbbookyyyyyyyyyyyk",
    "kgggggggggkooobbboookyyyyyyyyyyk",
    "kggggggggkoooobbbooookyyyyyyyyyk",
    "kgggggggkooooobbboooookyyyyyyyyk",
    "kggggggkobbboobbbooooookyyyyyyyk",
    "kgggggkoobbboobbboooooookyyyyyyk",
    "kggggkooobbboobbbooooooookyyyyyk",
    "kgggkoooobbboobbboooooooookyyyyk",
    "kggkbbboobbboobbbooooooooookyyyk",
    "kgkobbboobbboobbboooooooooookyyk",
    "kkoobbboobbboobbbooooooooooookyk",
    "kooobbboobbboobbboooooooooooookk",
    "kooobbboobbboobbbooooooooooooook",
    "kooobbboobbboobbbooooooooooooook",
    "kooooooooooooooooooooooooooooook",
    "kooooooooooooooooooooooooooooook",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"};

}  // namespace kab
