// `tiga check` on a picture file, as far as its bytes tell before it is decoded: the kind its name
// promises, a size in its header that the game shows, and (for a JPEG) segments that reach the end.
#pragma once

#include <string>
#include <string_view>

namespace tiga {

// What is wrong with the bytes of the picture file REL (".png", ".jpg" or ".jpeg"), or empty when it
// is worth decoding.
std::string pictureBytesProblem(std::string_view rel, std::string_view bytes);

// Why a JPEG's segments and scans do not reach its end marker, or empty when they do. A decoder shows
// a cut or damaged JPEG without a word, grey where the data ran out, so only its structure tells.
std::string jpegStructureProblem(std::string_view bytes);

}  // namespace tiga
