// Live reload: the scene on screen is built again whenever a file it uses changes, while the window,
// the preferences and the sound go on. A file with a fault leaves the last good scene playing, with the
// errors in a notice over it until a save that builds. What the watcher says of the watching itself (the
// content folder replaced) is in the notice too, until the reload after the one it brings.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/file_watcher.h"

namespace tiga {

class Downloader;
class Engine;

class SceneReloader {
public:
    // Editors write a file in several steps: the reload waits until none has come for this long.
    static constexpr float kQuietSeconds = 0.15f;
    static constexpr const char* kHint = "fix the file and save: the scene reloads";

    // From here on the engine's resources note what each scene asks for, and documents fetched from the
    // content folder count as asked for too. Goes before the engine does.
    SceneReloader(Engine& engine, std::unique_ptr<FileWatcher> watcher);
    ~SceneReloader();
    SceneReloader(const SceneReloader&) = delete;
    SceneReloader& operator=(const SceneReloader&) = delete;

    // Starts the scene NAME. A scene that is refused leaves an empty one of that name with its errors in
    // the notice, so that the next good save of its files starts it; false then.
    bool start(const std::string& name);

    // Once a frame, with the frame's real seconds: takes the watcher's changes and, once they have
    // settled, refreshes the resources and builds the scene on screen again if they touch it.
    void update(float realSeconds);

    // After each refresh, with the files that changed, before any scene is built: the window forgets the
    // pictures and fonts it made of them.
    std::function<void(const std::vector<std::string>& changed)> onRefresh;

    // Whether a changed file (relative path with extension, or a folder) is one the scene on screen uses.
    bool uses(const std::string& changed) const;
    int reloads() const { return reloads_; }  // builds tried, good or refused

private:
    void reload();
    void showErrors(const std::vector<std::string>& errors);
    void showNotice();  // the errors of the scene on screen, then the watcher's note

    Engine& engine_;
    std::unique_ptr<FileWatcher> watcher_;
    Downloader* recorder_ = nullptr;  // the engine's downloader while it is ours
    std::set<std::string> pending_;
    float quietFor_ = 0;
    int reloads_ = 0;
    std::vector<std::string> errors_;  // of the last build, in the notice until a build without
    std::string note_;                 // the watcher's last note, in the notice under the errors
    int noteSince_ = 0;                // the reloads when it came
};

}  // namespace tiga
