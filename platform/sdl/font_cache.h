// The fonts of content/fonts, each opened once per pixel size; an unknown name falls back to the default.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

class Log;

class FontCache {
public:
    static constexpr std::string_view defaultFont = "Andika-Regular";

    // Starts SDL_ttf (it counts its users, so a second cache or the window's own use is fine).
    explicit FontCache(Log& log);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // content/fonts/NAME.ttf at that many pixels; empty NAME is the default font. An unknown or broken
    // font is reported once and the default stands in; null when not even that opens.
    TTF_Font* get(const std::filesystem::path& contentDir, std::string_view name, int pixelSize);

private:
    const std::string& fileOf(const std::filesystem::path& contentDir, std::string_view name);
    TTF_Font* open(const std::string& file, int pixelSize);

    Log& log_;
    bool started_ = false;
    std::filesystem::path contentDir_;
    std::map<std::string, std::string, std::less<>> files_;  // font name -> file, "" when none opens
    std::map<std::pair<std::string, int>, FontPtr> fonts_;   // null where the file would not open
};

}  // namespace tiga
