// How long a text may be, for every reader of texts (question documents, scene files, the runner's "set")
// and for the painter: one number, so that what a reader keeps is always what the screen can lay out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tiga {

// The most characters (UTF-8 sequences) a text keeps: a question, an answer, a follow-up, a title, a
// label. Longer is cut here, with a warning from the reader. About forty lines of a question card.
inline constexpr size_t kLongestText = 2000;

// Characters in `text`: the bytes that start a UTF-8 sequence; in a text that is not UTF-8, every stray
// byte after three that follow a start counts as one too, so a character is never more than 4 bytes.
size_t characterCount(std::string_view text);
// The start of `text` holding at most `limit` characters, never ending inside one.
std::string_view withinLength(std::string_view text, size_t limit = kLongestText);
// Cuts `text` to at most `limit` characters; true when it was longer.
bool cutToLength(std::string& text, size_t limit = kLongestText);
// What a message says of a text that is too long, after "is" or "was": "104857600 characters long;
// texts up to 2000 characters are kept, so it is cut there".
std::string tooLongMessage(size_t characters);
// A text quoted for a message: its first 60 characters or so, "..." when there were more, one line.
std::string quotedForMessage(std::string_view text);

}  // namespace tiga
