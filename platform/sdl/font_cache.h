// The fonts of content/fonts, each opened once per pixel size; an unknown name falls back to the default.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // font is reported once and the default stands in; a broken default is reported once too, and the
    // first other font that draws stands in for it (the game's own default first). Null when none does.
    // Each file is one font whose size is set for each call: use it before the next.
    TTF_Font* get(const std::filesystem::path& contentDir, std::string_view name, int pixelSize);
    // Closes the fonts not asked for in this many paints; a font that would not open stays remembered.
    static constexpr uint64_t keepFor = 120;
    void endPaint();

private:
    const std::string& fileOf(const std::filesystem::path& contentDir, std::string_view name);
    TTF_Font* open(const std::string& file, int pixelSize);
    FontPtr load(const std::string& file, int pixelSize);
    TTF_Font* fallback(int pixelSize);
    std::vector<std::string> fallbackFiles() const;

    Log& log_;
    bool started_ = false;
    std::filesystem::path contentDir_;
    std::map<std::string, std::string, std::less<>> files_;  // font name -> file, "" when none opens
    bool fallbackChosen_ = false;
    std::string fallback_;  // the file standing in for a default font that cannot be used; "" for none
    // Each file read once and opened from memory: FreeType would otherwise read it piece by piece, a seek
    // and a read for every glyph. Before the fonts, which use them.
    std::map<std::string, std::vector<char>> bytes_;
    // One font per file, its size changed as asked: a font opened anew for every size would make its
    // face and its text-shaping plan again each time (a twelfth of the start's work went there).
    struct Open {
        FontPtr font;  // null where the file would not open
        int pixelSize = 0;
        uint64_t lastUsed = 0;
    };
    std::map<std::string, Open> fonts_;
    uint64_t paint_ = 0;
};

}  // namespace tiga
