// Packaged resources by path under the content folder: pictures, sound clips and animation clips.
#pragma once

#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/content_walk.h"
#include "platform/math.h"
#include "platform/value_type.h"

namespace tiga {

struct AnimationClip;
class Log;

// How far in from each side a picture's stretchable middle starts: the corners keep their size, the
// edges stretch one way and the middle both ways. All zero: the picture stretches whole.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

struct Sprite {
    std::string name;  // the file name without its extension
    std::string path;  // under the content folder, without extension: "images/cat"
    std::filesystem::path file;
    int width = 0, height = 0;
    // From the JSON file of the same stem beside a picture under images/; in the picture's pixels.
    SpriteBorder border;
    float pixelsPerUnit = 1;  // picture pixels per canvas unit: a picture drawn at twice the size says 2
    // A picture a scene names that is not there: it keeps its name for messages and draws nothing.
    bool missing = false;
};

// Reads a picture's border file, {"border": [left, top, right, bottom], "pixelsPerUnit": N}, into
// `sprite`, checking it against the sprite's width and height where they are known. Empty when it is
// good; otherwise what is wrong with it, and `sprite` is left as it was.
std::string readSpriteBorder(const std::filesystem::path& file, Sprite& sprite);

struct AudioClip {
    std::string name;
    std::string path;
    std::filesystem::path file;
    float length = 0;  // seconds, when the file tells
    // A clip a scene names that is not there: it keeps its name and plays nothing.
    bool missing = false;
};

class Resources {
public:
    // Indexes the content folder once; lookups never touch the file system again except to load.
    explicit Resources(std::filesystem::path contentDir, Log* log = nullptr);

    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Paths are relative to the content folder, without extension, '/'-separated. A path that
    // would leave the folder names nothing.
    std::shared_ptr<const Sprite> sprite(std::string_view path);
    std::shared_ptr<const AudioClip> audio(std::string_view path);
    std::shared_ptr<const AnimationClip> animation(std::string_view path);
    // The file behind a path of a kind ("images/cat" with {".png"}), if any.
    const std::filesystem::path* fileOf(std::string_view path, const std::vector<std::string>& extensions) const;
    // Every indexed file, relative path with extension.
    std::vector<std::string> allFiles() const;
    // The folders the last indexing could not read, whose files are missing from it. Each is said in the
    // log as a warning the first time it is met.
    const std::vector<UnreadableFolder>& unreadableFolders() const { return unreadable_; }
    // Why the last failed animation() was refused, for messages.
    const std::string& lastError() const { return lastError_; }

    // Whether a '/'-separated relative path stays inside the content folder (no "..", no absolute path).
    static bool isInside(std::string_view path);

    // ---- a live reload
    // Indexes the folder again and forgets what was made from `changed` files (relative paths with
    // extension, border files and folders too). Counts one more generation.
    void refresh(const std::vector<std::string>& changed);
    // How often refresh() ran: what was read from the folder in an earlier generation may be stale.
    uint64_t generation() const { return generation_; }
    // While on, every path asked for is noted, found or not (a picture added later counts too):
    // without extension as asked (sprite, audio, animation, fileOf), or as given to noteUse.
    void recordUses(bool on) { recording_ = on; }
    void noteUse(std::string_view path) const {
        if (recording_ && uses_.find(path) == uses_.end()) uses_.emplace(path);
    }
    const std::set<std::string, std::less<>>& uses() const { return uses_; }
    std::set<std::string, std::less<>> takeUses() { return std::exchange(uses_, {}); }

    static const std::vector<std::string>& pictureExtensions();
    static const std::vector<std::string>& soundExtensions();
    static const std::vector<std::string>& animationExtensions();

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Paths without extension to their file, one table per kind: a lookup hashes once, so documents
    // that name thousands of pictures and sounds never touch the file system to resolve them.
    using KindIndex = std::unordered_map<std::string, std::filesystem::path, StringHash, std::equal_to<>>;

    template <class R>
    using Cache = std::unordered_map<std::string, std::shared_ptr<const R>, StringHash, std::equal_to<>>;

    void warnIfEscaping(std::string_view path) const;
    // The border file beside a picture under images/, when there is one; a bad one is said here.
    void readBorderBeside(Sprite& sprite) const;
    // A picture or a sound by path: made once from its file (with `readHeader` filling in what the
    // file tells), then served from `cache`.
    template <class R, class ReadHeader>
    std::shared_ptr<const R> fileResource(Cache<R>& cache, const KindIndex& kind, std::string_view path, ReadHeader readHeader);
    void indexKind(KindIndex& kind, const std::string& rel, const std::filesystem::path& file,
                   const std::vector<std::string>& extensions);
    const std::filesystem::path* find(const KindIndex& kind, std::string_view path) const;
    void indexFolder();

    std::filesystem::path contentDir_;
    Log* log_;
    std::map<std::string, std::filesystem::path, std::less<>> index_;  // "images/cat.png" -> file
    std::vector<UnreadableFolder> unreadable_;
    std::set<std::string, std::less<>> toldUnreadable_;  // said once, however often the folder is indexed
    KindIndex pictureFiles_, soundFiles_;
    Cache<Sprite> sprites_;
    Cache<AudioClip> sounds_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> animations_;
    std::string lastError_;
    uint64_t generation_ = 0;
    bool recording_ = false;
    mutable std::set<std::string, std::less<>> uses_;  // a record of what was asked, not of the index
};

// Resource fields in scene files are paths under the content folder.
template <class R>
class ResourceType : public ValueTypeOf<std::shared_ptr<const R>> {
public:
    std::string name() const override;
    void read(void* value, const Json& json, ReadContext& ctx) const override;
    Json write(const void* value) const override {
        auto& r = *static_cast<const std::shared_ptr<const R>*>(value);
        return r ? Json(r->path) : Json(nullptr);
    }
    Json schema(SchemaDefs& defs) const override;
};

template <>
struct ValueTraits<std::shared_ptr<const Sprite>> {
    static const ValueType& type();
};
template <>
struct ValueTraits<std::shared_ptr<const AudioClip>> {
    static const ValueType& type();
};
template <>
struct ValueTraits<std::shared_ptr<const AnimationClip>> {
    static const ValueType& type();
};

using SpriteRef = std::shared_ptr<const Sprite>;
using AudioClipRef = std::shared_ptr<const AudioClip>;
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace tiga
