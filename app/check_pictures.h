// `tiga check` on a picture file, as far as its bytes tell before it is decoded: the kind its name
// promises, a size in its header that the game shows, and (for a JPEG) segments that reach the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tiga {

// What is wrong with the bytes of the picture file REL (".png", ".jpg" or ".jpeg"), or empty when it
// is worth decoding.
// A file of another format than PNG or JPEG is named by what it is ("found a GIF picture; pictures are
// PNG or JPEG files"), whatever its name.
std::string pictureBytesProblem(std::string_view rel, std::string_view bytes);
// The same of a file, read only when it is no larger than the game reads a picture file.
std::string pictureFileProblem(std::string_view rel, const std::filesystem::path& file);

// Why a JPEG's segments and scans do not reach its end marker, or empty when they do. A decoder shows
// a cut or damaged JPEG without a word, grey where the data ran out, so only its structure tells.
std::string jpegStructureProblem(std::string_view bytes);

}  // namespace tiga
