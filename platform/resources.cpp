// The content folder's index and the resources loaded from it.
#include "platform/resources.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/animation_clip.h"
#include "platform/diagnostic.h"
#include "platform/log.h"
#include "platform/picture_size.h"
#include "platform/scene_file.h"
#include "platform/text_helpers.h"

namespace tiga {

namespace {

// The size the picture's header gives, PNG or JPEG; 0 x 0 when it gives none.
void readSpriteSize(const std::filesystem::path& file, int& width, int& height) {
    std::optional<PictureSize> size = readPictureSize(file);
    // Without a readable size both numbers stay as the caller had them; checkBorderFits skips a
    // side that is 0.
    if (!size) return;
    width = static_cast<int>(size->width);
    height = static_cast<int>(size->height);
}

// Built by shifts, so the host's byte order does not matter: bytes 44 AC 00 00 give 0xAC44, or
// 44100. Widening to uint32_t first keeps p[3] << 24 out of a signed int's sign bit.
uint32_t littleEndian32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A RIFF file holds chunks of an id and a size; a WAVE's "fmt " and "data" may come after others (LIST,
// fact, ...). So many chunks are looked through at most.
constexpr int kWavChunksRead = 64;

// A byteRate of 0 stands for no usable "fmt " chunk. dataSize is optional so that an empty "data"
// chunk still counts as found and can end the walk.
struct WavChunks {
    uint32_t byteRate = 0;
    std::optional<uint32_t> dataSize;
};

// Reads the "fmt " chunk's byte rate; false when the chunk is too short for one.
bool readByteRate(std::ifstream& in, uint32_t size, uint32_t& byteRate) {
    unsigned char format[16] = {};
    // The size is tested first, so a short chunk is refused before bytes of the next one are taken
    // for its fields.
    if (size < sizeof format || !in.read(reinterpret_cast<char*>(format), sizeof format)) return false;
    // The byte rate follows the format tag (2 bytes), the channel count (2) and the sample rate
    // (4). For 44100 Hz, 16-bit stereo it is 44100 * 4 = 176400.
    byteRate = littleEndian32(format + 8);
    // A "fmt " chunk may be longer than these 16 bytes. One of 18 leaves 2 to skip, which puts the
    // stream at the chunk's end, where the caller's padding step expects it.
    in.seekg(size - sizeof format, std::ios::cur);
    return true;
}

// Walks the chunks after the RIFF/WAVE header to "fmt " and "data", as far as the file goes.
WavChunks readWavChunks(std::ifstream& in) {
    WavChunks found;
    bool haveFormat = false;
    // The two chunks may come in either order, and the walk stops once both are known. The limit
    // bounds the work on a file made of many tiny chunks.
    for (int i = 0; i < kWavChunksRead && !(haveFormat && found.dataSize); ++i) {
        unsigned char head[8] = {};
        // The end of the file ends the walk, and what was found so far still counts.
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) break;
        const std::string_view id(reinterpret_cast<const char*>(head), 4);
        const uint32_t size = littleEndian32(head + 4);
        if (id == "fmt ") {
            haveFormat = readByteRate(in, size, found.byteRate);
            // byteRate is still 0 here, so readWavLength reports a length of 0.
            if (!haveFormat) break;
        } else {
            // The size comes from the chunk's head; the samples themselves are skipped, not read.
            if (id == "data") found.dataSize = size;
            in.seekg(size, std::ios::cur);
        }
        if (size % 2) in.seekg(1, std::ios::cur);  // chunks are padded to an even size
    }
    return found;
}

float readWavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[12] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return 0;
    // Bytes 4 to 7 hold the RIFF size, which is not used; the walk relies on the chunk sizes and
    // the end of the file.
    if (std::string_view(reinterpret_cast<char*>(h), 4) != "RIFF" || std::string_view(reinterpret_cast<char*>(h + 8), 4) != "WAVE")
        return 0;
    WavChunks chunks = readWavChunks(in);
    // A byte rate of 0 must not reach the division below.
    if (!chunks.byteRate || !chunks.dataSize) return 0;
    return static_cast<float>(*chunks.dataSize) / static_cast<float>(chunks.byteRate);
}

// Border files name their sides in this order.
constexpr const char* kBorderShape = "[left, top, right, bottom]";

std::string numbersText(float a, float b) { return jsonText(floatJson(a)) + " + " + jsonText(floatJson(b)); }

// Four numbers of at least 0, or why not.
std::string readBorderSides(const Json& json, SpriteBorder& border) {
    // `good` guards each step after it: elements are looked at only in an array of four, and
    // get<double>() runs only on a number, since it throws on other types. `border` is assigned
    // after all four have passed.
    bool good = json.is_array() && json.size() == 4;
    for (size_t i = 0; good && i < 4; ++i) good = json[i].is_number() && json[i].get<double>() >= 0;
    if (!good) return std::string("border: expected four numbers of at least 0 ") + kBorderShape + ", found " + jsonText(json);
    border = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>(), json[3].get<float>()};
    return {};
}

// Borders that meet are fine (the middle is then empty); borders that cross are not.
std::string checkBorderFits(const SpriteBorder& b, int width, int height) {
    // A width of 0 means the size is unknown, so nothing is checked against it. For 64 pixels, 32
    // + 32 passes and 33 + 32 is refused.
    if (width > 0 && b.left + b.right > static_cast<float>(width))
        return "border: expected left + right within the picture's width of " + std::to_string(width) + " pixels, found " +
               numbersText(b.left, b.right);
    if (height > 0 && b.top + b.bottom > static_cast<float>(height))
        return "border: expected top + bottom within the picture's height of " + std::to_string(height) + " pixels, found " +
               numbersText(b.top, b.bottom);
    return {};
}

}  // namespace

// Returns an empty string on success, otherwise the reason for refusing the file. The sprite's
// width and height must be filled in before the call, as the border is checked against them.
std::string readSpriteBorder(const std::filesystem::path& file, Sprite& sprite) {
    // The size is checked before the whole file is read into memory.
    if (std::string tooLarge = jsonFileTooLarge(file); !tooLarge.empty()) return tooLarge;
    const std::optional<std::string> text = readWholeFile(file);
    if (!text) return "could not be read";
    std::string error;
    Json json = parseJsonWithComments(*text, error);
    if (!error.empty()) return error;
    if (!json.is_object()) return std::string("expected {\"border\": ") + kBorderShape + "}, found " + jsonText(json);
    // An unknown key refuses the file, so a misspelt pixelsPerUnit is reported instead of quietly
    // leaving the default of 1.
    for (auto& [key, value] : json.items())
        if (key != "border" && key != "pixelsPerUnit")
            return key + ": unknown field of a border file (it has border and pixelsPerUnit)";
    if (!json.contains("border")) return std::string("border: expected four numbers ") + kBorderShape + ", found none";
    SpriteBorder border;
    if (error = readBorderSides(json["border"], border); !error.empty()) return error;
    if (error = checkBorderFits(border, sprite.width, sprite.height); !error.empty()) return error;
    float pixelsPerUnit = 1;
    if (json.contains("pixelsPerUnit")) {
        const Json& n = json["pixelsPerUnit"];
        // The type test comes first because get<double>() throws on a value that is not a number.
        if (!n.is_number() || !(n.get<double>() > 0)) return "pixelsPerUnit: expected a number above 0, found " + jsonText(n);
        pixelsPerUnit = n.get<float>();
    }
    // The sprite is changed only now, after every check, so a refused file leaves both fields as
    // they were.
    sprite.border = border;
    sprite.pixelsPerUnit = pixelsPerUnit;
    return {};
}

Resources::Resources(std::filesystem::path contentDir, Log* log) : contentDir_(std::move(contentDir)), log_(log) {
    indexFolder();
}

// Fills the index and the two by-kind maps from the folder. The by-kind maps are added to, not
// replaced, so refresh() has to empty them first. With no folder it returns early and leaves
// index_ alone, which is why refresh() clears that too.
void Resources::indexFolder() {
    std::error_code ec;
    unreadable_.clear();
    if (contentDir_.empty() || !std::filesystem::is_directory(contentDir_, ec)) return;
    ContentWalk walk = walkContent(contentDir_);
    index_ = std::move(walk.files);
    unreadable_ = std::move(walk.unreadable);
    for (const UnreadableFolder& folder : unreadable_) {
        // insert() reports whether the path is new, so a folder is warned about once, even across
        // refreshes. Without a log the path is not marked as told.
        if (!log_ || !toldUnreadable_.insert(folder.path).second) continue;
        // "." is the content folder itself, which would mean little in a message.
        const std::string where = folder.path == "." ? contentDir_.string() : folder.path;
        log_->Warning(formatDiagnostic(where, {}, Severity::Warning, unreadableFolderText(folder)));
    }
    for (auto& [rel, file] : index_) {
        indexKind(pictureFiles_, rel, file, pictureExtensions());
        indexKind(soundFiles_, rel, file, soundExtensions());
    }
}

// Rebuilds the index and drops the cached resources that `changed` touches; the next request loads
// them again. Objects still holding a dropped resource keep the old one alive through their
// shared_ptr.
void Resources::refresh(const std::vector<std::string>& changed) {
    index_.clear();
    pictureFiles_.clear();
    soundFiles_.clear();
    indexFolder();
    // Caches go by path without extension: a picture's border file shares its picture's, and a folder
    // that went takes everything below it.
    auto stale = [&changed](std::string_view path) {
        for (const std::string& rel : changed) {
            // A dot counts as the start of an extension only after the last slash:
            // "images/cat.png" gives "images/cat", while "images/v1.2/cat" stays whole.
            size_t slash = rel.rfind('/');
            size_t dot = rel.rfind('.');
            std::string_view stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                        ? std::string_view(rel)
                                        : std::string_view(rel).substr(0, dot);
            // The second test catches what lies below a changed folder: "images/old" matches
            // "images/old/cat", but not "images/older", where the next character is no slash.
            if (path == stem || (path.size() > rel.size() && path.starts_with(rel) && path[rel.size()] == '/')) return true;
        }
        return false;
    };
    std::erase_if(sprites_, [&](const auto& item) { return stale(item.first); });
    std::erase_if(sounds_, [&](const auto& item) { return stale(item.first); });
    std::erase_if(animations_, [&](const auto& item) { return stale(item.first); });
    ++generation_;
}

// Enters the file under its path without extension if it is of this kind, and ignores it
// otherwise.
void Resources::indexKind(KindIndex& kind, const std::string& rel, const std::filesystem::path& file,
                          const std::vector<std::string>& extensions) {
    // Position of the name's extension in the list, or the list's size when it is not there. For
    // pictures, cat.png gives 0, cat.jpg 1 and cat.txt 3. The comparison is case-sensitive, so
    // cat.PNG also gives 3.
    auto rank = [&extensions](std::string_view name) {
        size_t dot = name.rfind('.');
        if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return extensions.size();
        return static_cast<size_t>(std::find(extensions.begin(), extensions.end(), name.substr(dot)) - extensions.begin());
    };
    size_t mine = rank(rel);
    if (mine == extensions.size()) return;
    // try_emplace leaves an existing entry alone, so `it` then shows the file that came first.
    // rfind is sure to find a dot, since rank() found an extension.
    auto [it, added] = kind.try_emplace(rel.substr(0, rel.rfind('.')), file);
    // The extension earlier in the list wins, as fileOf() picks it.
    if (!added && mine < rank(it->second.filename().string())) it->second = file;
}

// The pointer leads into the map itself, so it must not be kept across refresh(), which clears the
// map.
const std::filesystem::path* Resources::find(const KindIndex& kind, std::string_view path) const {
    auto it = kind.find(path);
    return it == kind.end() ? nullptr : &it->second;
}

bool Resources::isInside(std::string_view path) { return staysInsideFolder(path); }

// The order is a rule: with both cat.png and cat.jpg present, "images/cat" means the .png. Entries
// keep their dot, because fileOf() appends them as they are and indexKind() compares from the dot
// on.
const std::vector<std::string>& Resources::pictureExtensions() {
    static const std::vector<std::string> e{".png", ".jpg", ".jpeg"};
    return e;
}
const std::vector<std::string>& Resources::soundExtensions() {
    static const std::vector<std::string> e{".wav", ".ogg", ".mp3"};
    return e;
}
const std::vector<std::string>& Resources::animationExtensions() {
    static const std::vector<std::string> e{".json"};
    return e;
}

// Looks in the index, not on the disk, so a file added later is found after refresh(). The use is
// noted even when nothing is found, and the returned pointer lasts until the index is rebuilt.
const std::filesystem::path* Resources::fileOf(std::string_view path, const std::vector<std::string>& extensions) const {
    noteUse(path);
    if (!staysInsideFolder(path)) return nullptr;
    for (auto& ext : extensions) {
        auto it = index_.find(std::string(path) + ext);
        if (it != index_.end()) return &it->second;
    }
    return nullptr;
}

std::vector<std::string> Resources::allFiles() const {
    std::vector<std::string> out;
    for (auto& [rel, file] : index_) out.push_back(rel);
    return out;
}

// Only warns; the refusal itself is made by the callers' own checks. An empty path draws no
// warning.
void Resources::warnIfEscaping(std::string_view path) const {
    if (log_ && !path.empty() && !staysInsideFolder(path))
        log_->Warning("resource path \"" + std::string(path) + "\" would leave the content folder; it names nothing");
}

// The shared way to a picture or sound: cache, path check, index, then readHeader for what the
// kind needs from the file. Null means the path names nothing, and that result is not cached.
template <class R, class ReadHeader>
std::shared_ptr<const R> Resources::fileResource(Cache<R>& cache, const KindIndex& kind, std::string_view path,
                                                 ReadHeader readHeader) {
    // Noted before the cache lookup, so that a request served from the cache counts as a use too.
    noteUse(path);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!isInside(path)) {
        warnIfEscaping(path);
        return nullptr;
    }
    const auto* file = find(kind, path);
    if (!file) return nullptr;
    auto r = std::make_shared<R>();
    r->name = file->stem().string();
    r->path = std::string(path);
    r->file = *file;
    // Runs after name, path and file are set, because the readers use them, and before the object
    // is cached and shared as const.
    readHeader(*r);
    cache.emplace(std::string(path), r);
    return r;
}

void Resources::readBorderBeside(Sprite& sprite) const {
    // Border files belong to pictures under images/: images/cat.png takes its border from
    // images/cat.json.
    if (!sprite.path.starts_with("images/")) return;
    // The index knows every file: no look at the disk unless the border file is there.
    auto it = index_.find(sprite.path + ".json");
    if (it == index_.end()) return;
    std::string error = readSpriteBorder(it->second, sprite);
    if (!error.empty() && log_) log_->Warning(it->second.string() + ": " + error + "; the picture is drawn unsliced");
}

std::shared_ptr<const Sprite> Resources::sprite(std::string_view path) {
    return fileResource(sprites_, pictureFiles_, path, [this](Sprite& s) {
        // The size has to come first, as the border is checked against it.
        readSpriteSize(s.file, s.width, s.height);
        readBorderBeside(s);
    });
}

std::shared_ptr<const AudioClip> Resources::audio(std::string_view path) {
    return fileResource(sounds_, soundFiles_, path, [](AudioClip& c) { c.length = readWavLength(c.file); });
}

// Unlike fileResource(), this has two ways to fail, no file and a file that does not load, and
// lastError_ tells them apart. It is meaningful only after a null result: a cache hit leaves an
// earlier text in place.
std::shared_ptr<const AnimationClip> Resources::animation(std::string_view path) {
    noteUse(path);
    if (auto it = animations_.find(path); it != animations_.end()) return it->second;
    warnIfEscaping(path);
    const auto* file = fileOf(path, animationExtensions());
    if (!file) {
        // ResourceType::read compares with this exact text, so the two must change together. A
        // path that leaves the content folder ends here as well.
        lastError_ = "no such file";
        return nullptr;
    }
    auto clip = loadAnimationClip(*file, std::string(path), lastError_);
    // A clip that failed to load is not cached, so the next request reads its file again.
    if (clip) animations_.emplace(std::string(path), clip);
    return clip;
}

// ---- resource fields

template <class R>
std::string ResourceType<R>::name() const {
    if constexpr (std::is_same_v<R, Sprite>) return "a picture under content/ (a path like images/cat, without extension)";
    if constexpr (std::is_same_v<R, AudioClip>) return "a sound clip under content/ (a path like sounds/click, without extension)";
    return "an animation clip under content/ (a path like animations/show, without extension)";
}

// Whether the file is there is for `tiga check`; a path that leaves the content folder is wrong anywhere.
template <class R>
Json ResourceType<R>::schema(SchemaDefs&) const {
    std::string what = "an animation clip under content/, without extension, like \"animations/answer_show\"";
    if constexpr (std::is_same_v<R, Sprite>) what = "a picture under content/, without extension, like \"images/pictures/cat\"";
    if constexpr (std::is_same_v<R, AudioClip>) what = "a sound clip under content/, without extension, like \"sounds/click\"";
    // Null is allowed because read() takes it as "none". The pattern refuses a leading slash, any
    // backslash, and ".." as a whole path segment: "images/../cat" fails, "images/..cat" passes.
    return {{"type", Json::array({"string", "null"})},
            {"pattern", R"(^(?!/)(?!(.*/)?\.\.(/|$))[^\\]*$)"},
            {"description", what + "; null names none"}};
}

// `value` must point to a shared_ptr<const R>, since the cast cannot check it. Null empties the
// field; a value of another type is reported and leaves the field as it was.
template <class R>
void ResourceType<R>::read(void* value, const Json& json, ReadContext& ctx) const {
    auto& ref = *static_cast<std::shared_ptr<const R>*>(value);
    if (json.is_null()) {
        ref = nullptr;
        return;
    }
    if (!json.is_string()) return ctx.expected(name(), json);
    std::string path = json.get<std::string>();
    Resources* res = ctx.resources();
    if (!res) return ctx.error("no content folder to find \"" + path + "\" in");
    if constexpr (std::is_same_v<R, AnimationClip>) {
        ref = res->animation(path);
        if (!ref && res->lastError() != "no such file")
            return ctx.expectedAt(ctx.path(), name(), "\"" + path + "\", which is not a good clip: " + res->lastError());
        if (!ref) ctx.expected(name(), json);
    } else {
        if constexpr (std::is_same_v<R, Sprite>) ref = res->sprite(path);
        if constexpr (std::is_same_v<R, AudioClip>) ref = res->audio(path);
        if (ref) return;
        // A picture or sound that is not there is an error, but the scene plays on without it: the
        // field holds a stand-in that draws or plays nothing (a field without one means "none").
        ctx.missing(name(), json);
        // Made for this field alone and kept out of the cache, so the real file can be found after
        // a refresh.
        auto standIn = std::make_shared<R>();
        standIn->path = path;
        standIn->missing = true;
        // filename() rather than stem(), as the path has no extension: stem() would cut
        // "images/v1.2" to "v1".
        standIn->name = std::filesystem::path(path).filename().string();
        ref = std::move(standIn);
    }
}

// The member templates are defined in this source file, so other sources can link only to the
// kinds instantiated here. A new kind of resource needs its own line.
template class ResourceType<Sprite>;
template class ResourceType<AudioClip>;
template class ResourceType<AnimationClip>;

// The static is built on the first call and shared from then on, so the returned reference stays
// valid while the program runs.
const ValueType& ValueTraits<std::shared_ptr<const Sprite>>::type() {
    static const ResourceType<Sprite> t;
    return t;
}
const ValueType& ValueTraits<std::shared_ptr<const AudioClip>>::type() {
    static const ResourceType<AudioClip> t;
    return t;
}
const ValueType& ValueTraits<std::shared_ptr<const AnimationClip>>::type() {
    static const ResourceType<AnimationClip> t;
    return t;
}

}  // namespace tiga
