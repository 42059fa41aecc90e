// The preference store: floats by key, kept in a file that every write replaces atomically.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tiga {

class Log;

class Preferences {
public:
    // Reads the store kept in `file`; an empty path keeps it in memory only. A damaged or unreadable
    // file, or one over 1 MiB, is set aside (renamed beside itself) with a warning in `log`, and the store
    // starts empty. A link at `file` is followed: the file it leads to is the store.
    Preferences(std::filesystem::path file, Log& log);

    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool HasKey(const std::string& key) const;
    // Each of these writes the whole store at once: temporary file, flushed to disk, renamed over the old
    // one. Another process may have saved the same file meanwhile: under the store's lock, the file is
    // read again and this process's changes are laid over it, so the other's changes stay; a high score
    // (a key ending in "HighScore") both hold keeps the larger value. A read-only file is left as it is.
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, float>& values() const { return values_; }

    // Called after every write that put the store in its file, not after one that failed (the browser
    // carries the file on to its own storage).
    std::function<void()> onSaved;

private:
    void load();
    void save();
    void write(const std::filesystem::path& target);
    // The values in the file at `target`; nothing for no file, and nothing for a damaged one, set aside
    // here with a warning that ends in `then` (what the store does next).
    std::optional<std::map<std::string, float>> readStore(const std::filesystem::path& target, const char* then);
    void setAside(const std::filesystem::path& target, const std::string& problem, const char* then);
    // What the file is to hold: `onDisk` with this process's changes since its last save laid over it.
    std::map<std::string, float> mergedWith(std::optional<std::map<std::string, float>> onDisk) const;
    bool readOnly(const std::filesystem::path& target);
    void warnUnsaved(const std::string& why);

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, float> values_;
    // Keys set (a value) or deleted (none) since the last save that landed; and whether all were deleted.
    std::map<std::string, std::optional<float>> changed_;
    bool cleared_ = false;
    bool toldReadOnly_ = false;
    bool toldUnlocked_ = false;
};

}  // namespace tiga
