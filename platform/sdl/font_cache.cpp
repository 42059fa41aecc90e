// Font files found and opened once; what could not be found is said once.
#include "platform/sdl/font_cache.h"

#include <fstream>

#include "platform/log.h"

namespace tiga {

FontCache::FontCache(Log& log) : log_(log) {
    started_ = TTF_Init() == 0;
    if (!started_) log_.Error(std::string("fonts: SDL_ttf would not start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    fonts_.clear();  // every font closes before SDL_ttf stops
    if (started_) TTF_Quit();
}

TTF_Font* FontCache::get(const std::filesystem::path& contentDir, std::string_view name, int pixelSize) {
    if (!started_) return nullptr;
    const std::string& file = fileOf(contentDir, name);
    TTF_Font* font = file.empty() ? nullptr : open(file, pixelSize);
    if (!font && !name.empty() && name != defaultFont) font = get(contentDir, defaultFont, pixelSize);
    return font;
}

const std::string& FontCache::fileOf(const std::filesystem::path& contentDir, std::string_view name) {
    if (contentDir != contentDir_) {
        contentDir_ = contentDir;
        files_.clear();
    }
    if (name.empty()) name = defaultFont;
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::filesystem::path file = contentDir / "fonts" / (std::string(name) + ".ttf");
    // An author's own content folder may bring no fonts: the default font then comes from the game's.
    std::filesystem::path shipped = std::filesystem::path(TIGA_SHIPPED_FONTS) / (std::string(name) + ".ttf");
    std::string found;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        found = file.string();
    } else if (name == defaultFont && std::filesystem::is_regular_file(shipped, ec)) {
        found = shipped.string();
    } else if (name != defaultFont) {
        log_.Warning("font \"" + std::string(name) + "\" not found (" + file.string() + "); " + std::string(defaultFont) +
                     " stands in");
        found = fileOf(contentDir, defaultFont);
    } else {
        log_.Error("the default font is missing: " + file.string());
    }
    return files_.emplace(std::string(name), found).first->second;
}

TTF_Font* FontCache::open(const std::string& file, int pixelSize) {
    auto it = fonts_.find(file);
    if (it == fonts_.end()) {
        const std::vector<char>& bytes = bytesOf(file);
        FontPtr font;
        if (bytes.empty())
            TTF_SetError("the file could not be read");
        else
            font.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize));
        if (!font) log_.Error("font " + file + " would not open: " + TTF_GetError());
        // Unhinted: glyphs keep their drawn shapes at every size, and running the font's hinting programs
        // was most of the time a text took to lay out (at these sizes the snapping shows little).
        if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
        it = fonts_.emplace(file, Open{std::move(font), pixelSize}).first;
    }
    Open& open = it->second;
    if (open.font && open.pixelSize != pixelSize && TTF_SetFontSize(open.font.get(), pixelSize) == 0)
        open.pixelSize = pixelSize;
    open.lastUsed = paint_;
    return open.font.get();
}

void FontCache::endPaint() {
    ++paint_;
    std::erase_if(fonts_, [this](const auto& entry) {
        return entry.second.font && entry.second.lastUsed + keepFor < paint_;
    });
}

const std::vector<char>& FontCache::bytesOf(const std::string& file) {
    auto [it, added] = bytes_.try_emplace(file);
    if (added) {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        it->second.resize(size > 0 ? static_cast<size_t>(size) : 0);
        in.seekg(0);
        if (!in.read(it->second.data(), static_cast<std::streamsize>(it->second.size()))) it->second.clear();
    }
    return it->second;
}

}  // namespace tiga
