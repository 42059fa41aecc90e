// Font files found and opened once; what could not be found is said once.
#include "platform/sdl/font_cache.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/font_file.h"
#include "platform/text_limits.h"

namespace tiga {

namespace {

// The size a font file is first tried at.
constexpr int kTrialSize = 24;

}  // namespace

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
    if (TTF_Font* font = file.empty() ? nullptr : open(file, pixelSize)) return font;
    if (!name.empty() && name != defaultFont) return get(contentDir, defaultFont, pixelSize);
    return fallback(pixelSize);
}

// Chosen once per content folder, and said once: a default font that cannot be used would otherwise
// leave every text of the game undrawn without a word.
TTF_Font* FontCache::fallback(int pixelSize) {
    if (!fallbackChosen_) {
        fallbackChosen_ = true;
        for (const std::string& file : fallbackFiles())
            if (open(file, pixelSize)) {
                fallback_ = file;
                break;
            }
        if (fallback_.empty())
            log_.Error("fonts: no font under " + (contentDir_ / "fonts").string() + " draws: no text is shown");
        else
            log_.Warning("fonts: the default font cannot be used; " + fallback_ + " stands in for it");
    }
    return fallback_.empty() ? nullptr : open(fallback_, pixelSize);
}

// The game's own default font, then every font of the content folder and of the game, by name.
std::vector<std::string> FontCache::fallbackFiles() const {
    const std::filesystem::path shipped(TIGA_SHIPPED_FONTS);
    std::vector<std::string> files{(shipped / (std::string(defaultFont) + ".ttf")).string()};
    for (const std::filesystem::path& folder : {contentDir_ / "fonts", shipped}) {
        std::vector<std::string> found;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (std::string ext = it->path().extension().string(); (ext == ".ttf" || ext == ".otf") && it->is_regular_file(ec))
                found.push_back(it->path().string());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

const std::string& FontCache::fileOf(const std::filesystem::path& contentDir, std::string_view name) {
    if (contentDir != contentDir_) {
        contentDir_ = contentDir;
        files_.clear();
        fallbackChosen_ = false;
        fallback_.clear();
    }
    if (name.empty()) name = defaultFont;
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::filesystem::path file = contentDir / "fonts" / (std::string(name) + ".ttf");
    // An author's own content folder may bring no fonts: the default font then comes from the game's.
    std::filesystem::path shipped = std::filesystem::path(TIGA_SHIPPED_FONTS) / (std::string(name) + ".ttf");
    std::string found;
    std::error_code ec;
    if (!Resources::isInside(name)) {
        // A scene's font names a file under fonts/, never one elsewhere on the machine.
        log_.Warning("font " + quotedForMessage(name) + " would leave the content folder; " + std::string(defaultFont) + " stands in");
        found = fileOf(contentDir, defaultFont);
    } else if (std::filesystem::is_regular_file(file, ec)) {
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
    if (it == fonts_.end()) it = fonts_.emplace(file, Open{load(file, pixelSize), pixelSize}).first;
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

// A file read for the first time is tried on a line of text, since a font may open and have lost its
// glyphs; one that cannot be used is said once (it stays remembered as such) and its bytes let go.
FontPtr FontCache::load(const std::string& file, int pixelSize) {
    std::string why;
    auto [at, fresh] = bytes_.try_emplace(file);
    std::vector<char>& bytes = at->second;
    FontPtr font;
    // The trial line is drawn at a size of its own: the text's may be large enough to make it costly.
    if (!fresh || readFontFile(file, bytes, why)) font = openFontBytes(bytes, fresh ? kTrialSize : pixelSize, why);
    // Unhinted: glyphs keep their drawn shapes at every size, and running the font's hinting programs
    // was most of the time a text took to lay out (at these sizes the snapping shows little).
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    if (font && fresh && !fontDraws(font.get(), why)) font.reset();
    if (font && fresh && TTF_SetFontSize(font.get(), pixelSize) != 0) {
        font.reset();
        why = TTF_GetError();
    }
    if (!font) {
        log_.Error("font " + file + " cannot be used: " + why);
        bytes_.erase(at);
    }
    return font;
}

}  // namespace tiga
