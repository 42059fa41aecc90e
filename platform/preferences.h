// The preference store: floats by key, kept in a file that every write replaces atomically.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace tiga {

class Log;

class Preferences {
public:
    // Reads the store kept in `file`; an empty path keeps it in memory only. A damaged or unreadable
    // file is set aside (renamed beside itself) with a warning in `log`, and the store starts empty.
    Preferences(std::filesystem::path file, Log& log);

    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool HasKey(const std::string& key) const;
    // Each of these writes the whole store at once: temporary file, flushed to disk, renamed over the old one.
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

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, float> values_;
};

}  // namespace tiga
