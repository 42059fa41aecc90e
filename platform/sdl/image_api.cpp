// The format of a picture picks its reader: libpng for .png, SDL2_image's table for the rest.
#include "platform/sdl/image_api.h"

#include <cctype>

#include "platform/picture_size.h"
#include "platform/sdl/png_file.h"

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>

#include "platform/shared_library.h"
#endif

namespace tiga {

namespace {

bool isPng(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

#ifdef __EMSCRIPTEN__

// The browser's SDL2_image was built with PNG alone, and libpng reads those; the program does not link it.
SurfacePtr readOther(const std::filesystem::path&, std::string& why) {
    why = "the browser shows PNG pictures only";
    return nullptr;
}

#else

// The part of SDL2_image the game calls (its IMG_GetError is SDL_GetError).
struct ImageApi {
    decltype(&IMG_Load) load = nullptr;
};

// Opened and bound once, by whichever thread asks first; one that would not load stays so, with the same reason.
const LoadedFunctions<ImageApi>& systemImages() {
    static const LoadedFunctions<ImageApi> images = loadFunctions<ImageApi>(
        "libSDL2_image-2.0.so.0", [](SharedLibrary& library, ImageApi& api) { library.bind(api.load, "IMG_Load"); });
    return images;
}

SurfacePtr readOther(const std::filesystem::path& file, std::string& why) {
    const ImageApi* images = systemImages().get(why);
    if (!images) return nullptr;
    SurfacePtr loaded(images->load(file.c_str()));
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), kPictureFormat, 0) : nullptr);
    if (!rgba) why = SDL_GetError();
    return rgba;
}

#endif

}  // namespace

SurfacePtr readPicture(const std::filesystem::path& file, std::string& why, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    if (std::optional<PictureSize> size = readPictureSize(file); size && !isShownSize(*size)) {
        why = pictureSizeProblem(*size);
        if (tooLarge) *tooLarge = true;
        return nullptr;
    }
    return isPng(file) ? readPng(file, why) : readOther(file, why);
}

}  // namespace tiga
