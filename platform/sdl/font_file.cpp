// Font files read whole (after their size is known) and tried on a line of text.
#include "platform/sdl/font_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace tiga {

namespace {

std::string mebibytesOf(std::uintmax_t bytes) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1 << 20));
    std::string out = text;
    // A whole number loses its ".0": "32.0 MiB" is 8 characters, so the 2 at index 2 go and "32
    // MiB" is left, while "32.5 MiB" stays.
    if (out.ends_with(".0 MiB")) out.erase(out.size() - 6, 2);
    return out;
}

}  // namespace

bool readFontFile(const std::filesystem::path& file, std::vector<char>& bytes, std::string& why) {
    bytes.clear();
    // With an error code, a missing file comes back as a reason in `why` instead of an exception.
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        why = "the file could not be read";
        return false;
    }
    // Checked before the resize below, so a huge file costs no memory.
    if (size > kLargestFont) {
        why = "the file is " + mebibytesOf(size) + "; fonts of at most " + mebibytesOf(kLargestFont) + " are read";
        return false;
    }
    if (size == 0) {
        why = "the file is empty";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    // A file that shrank since its size was taken reads short: that is a failed read too.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        // The resize has already filled the buffer, so it is emptied again: `bytes` holds
        // something only when this returns true.
        bytes.clear();
        why = "the file could not be read";
        return false;
    }
    return true;
}

FontPtr openFontBytes(const std::vector<char>& bytes, int pixelSize, std::string& why) {
    // The stream points into `bytes` without copying; the 1 hands it to SDL_ttf to close. The cast
    // to int holds for anything readFontFile accepts, at most 33554432 bytes.
    FontPtr font(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize));
    if (!font) why = TTF_GetError();
    return font;
}

bool fontDraws(TTF_Font* font, std::string& why) {
    SurfacePtr line(TTF_RenderUTF8_Blended(font, "The quick brown fox jumps over the lazy dog 0123456789", SDL_Color{0, 0, 0, 255}));
    if (line) return true;
    std::string reason = TTF_GetError();
    // The brackets appear only when SDL_ttf gave a reason.
    why = "its letters would not draw" + (reason.empty() ? std::string() : " (" + reason + ")");
    return false;
}

}  // namespace tiga
