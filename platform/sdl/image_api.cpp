// The header of a picture picks its reader: libpng for a PNG, SDL2_image's JPEG reader for a JPEG, and
// nothing for the rest, whatever the file's name.
#include "platform/sdl/image_api.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "platform/picture_size.h"
#include "platform/sdl/png_file.h"

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>

#include "platform/shared_library.h"
#endif

namespace tiga {

namespace {

#ifdef __EMSCRIPTEN__

// The browser's SDL2_image was built with PNG alone, and libpng reads those; the program does not link it.
SurfacePtr readJpeg(const std::filesystem::path&, PictureSize, std::string& why) {
    why = "the browser shows PNG pictures only";
    return nullptr;
}

#else

// The part of SDL2_image the game calls (its IMG_GetError is SDL_GetError). Only the JPEG reader: the
// library's general loader goes by the bytes and decodes a dozen formats whose sizes nothing here reads.
struct ImageApi {
    decltype(&IMG_LoadJPG_RW) loadJpeg = nullptr;
};

// Opened and bound once, by whichever thread asks first; one that would not load stays so, with the same reason.
const LoadedFunctions<ImageApi>& systemImages() {
    static const LoadedFunctions<ImageApi> images = loadFunctions<ImageApi>(
        "libSDL2_image-2.0.so.0", [](SharedLibrary& library, ImageApi& api) { library.bind(api.loadJpeg, "IMG_LoadJPG_RW"); });
    return images;
}

SurfacePtr readJpeg(const std::filesystem::path& file, PictureSize header, std::string& why) {
    const ImageApi* images = systemImages().get(why);
    if (!images) return nullptr;
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) {
        why = SDL_GetError();
        return nullptr;
    }
    SurfacePtr loaded(images->loadJpeg(in));
    SDL_RWclose(in);
    if (!loaded) {
        why = SDL_GetError();
        return nullptr;
    }
    // Before the pixels are copied into the game's layout.
    if (why = decodedSizeProblem(*loaded, header); !why.empty()) return nullptr;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), kPictureFormat, 0));
    if (!rgba) why = SDL_GetError();
    return rgba;
}

#endif

// A file that is not there, empty or larger than a picture file is read says so, not that it is of no format.
std::string fileProblem(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return error.message();
    if (size == 0) return "the file is empty";
    if (size > kLargestPictureFile)
        return "the file is " + std::to_string(size >> 20) + " MiB; picture files of at most " +
               std::to_string(kLargestPictureFile >> 20) + " MiB are read";
    return {};
}

}  // namespace

std::string decodedSizeProblem(const SDL_Surface& pixels, PictureSize header) {
    const PictureSize decoded{static_cast<std::uint32_t>(std::max(pixels.w, 0)),
                              static_cast<std::uint32_t>(std::max(pixels.h, 0))};
    if (std::string problem = pictureSizeProblem(decoded); !problem.empty()) return problem;
    if (decoded == header) return {};
    return "the picture decoded to " + std::to_string(decoded.width) + " x " + std::to_string(decoded.height) +
           " pixels, where its header says " + std::to_string(header.width) + " x " + std::to_string(header.height);
}

SurfacePtr readPicture(const std::filesystem::path& file, std::string& why, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    if (why = fileProblem(file); !why.empty()) return nullptr;
    const PictureHeader header = readPictureHeader(file);
    if (tooLarge) *tooLarge = header.size && !isShownSize(*header.size);
    if (why = pictureHeaderProblem(header); !why.empty()) return nullptr;
    if (header.format == PictureFormat::Jpeg) return readJpeg(file, *header.size, why);
    SurfacePtr png = readPng(file, why);
    if (png && !(why = decodedSizeProblem(*png, *header.size)).empty()) return nullptr;
    return png;
}

}  // namespace tiga
