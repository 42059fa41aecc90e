// What a text on screen sounds like when it is read aloud: the gap of a question ("I eat a _____ every
// morning.") is read as the word "blank", where a speech engine would pass over the underscores.
#pragma once

#include <string>
#include <string_view>

namespace tiga {

// Each gap as "blank", set apart by a space from a letter or digit it touches; everything else as written.
// A gap is a run of two or more underscores, or one underscore alone (no letter or digit on either side);
// an underscore inside a word ("snake_case") is left to the speech engine.
std::string spokenText(std::string_view shown);

}  // namespace tiga
