// PNGs read and written by libpng's simplified API, which needs no setjmp of ours.
#include "platform/sdl/png_file.h"

#include <png.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/picture_size.h"

namespace tiga {

namespace {

// libpng's hold on a file, given back on every way out (png_image_free is a no-op once it has done so itself).
struct PngImage {
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    png_image image{};
};

bool readBytes(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& why) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        why = error.message();
        return false;
    }
    if (size == 0) {
        why = "the file is empty";  // libpng would only call its buffer an invalid argument
        return false;
    }
    if (size > kLargestPictureFile) {
        why = "the file is " + std::to_string(size >> 20) + " MiB; picture files of at most " +
              std::to_string(kLargestPictureFile >> 20) + " MiB are read";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        why = "it could not be read";
        return false;
    }
    return true;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// SDL2_image, which drew the game's pictures before, never applied a file's gamma; libpng would, for a gAMA
// other than sRGB's. Without the chunk the pixels stay the file's numbers, as every picture made so far expects.
// A chunk is its length, type, data and CRC; gAMA comes before the first IDAT. A broken length is left to libpng.
void dropGamma(std::vector<unsigned char>& bytes) {
    constexpr std::size_t signature = 8, framing = 12;
    std::size_t at = signature;
    while (at + framing <= bytes.size()) {
        const std::size_t length = bigEndian32(&bytes[at]);
        if (length > bytes.size() - at - framing) return;
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (type == "IDAT") return;
        const auto next = static_cast<std::ptrdiff_t>(at + framing + length);
        if (type == "gAMA") bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + next);
        else at = static_cast<std::size_t>(next);
    }
}

}  // namespace

SurfacePtr readPng(const std::filesystem::path& file, std::string& why) {
    std::vector<unsigned char> bytes;
    if (!readBytes(file, bytes, why)) return nullptr;
    dropGamma(bytes);
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        why = png.image.message;
        return nullptr;
    }
    // Checked before the surface is made, so width x height x 4 cannot overflow SDL's int pitch or size_t.
    if (std::string problem = pictureSizeProblem({png.image.width, png.image.height}); !problem.empty()) {
        why = problem;
        return nullptr;
    }
    png.image.format = PNG_FORMAT_RGBA;
    // Without this libpng takes 16-bit samples for linear light and brightens them; they are sRGB like 8-bit ones.
    png.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(png.image.width),
                                                      static_cast<int>(png.image.height), 32, kPictureFormat));
    if (!surface) {
        why = SDL_GetError();
        return nullptr;
    }
    if (!png_image_finish_read(&png.image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        why = png.image.message;
        return nullptr;
    }
    return surface;
}

bool writePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& why) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, kPictureFormat, 0));
    if (!rgba) {
        why = SDL_GetError();
        return false;
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(rgba->w);
    png.image.height = static_cast<png_uint_32>(rgba->h);
    png.image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png.image, file.c_str(), 0, rgba->pixels, rgba->pitch, nullptr)) {
        why = png.image.message;
        return false;
    }
    return true;
}

}  // namespace tiga
