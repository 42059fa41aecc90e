// The engine: the running scene, objects kept across loads, the frame and its moments, and the services.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scheduler.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/ui_navigation.h"

namespace tiga {

class EventSystem;
struct SceneBuildResult;  // platform/scene_file.h

struct EngineConfig {
    std::filesystem::path contentDir;
    std::filesystem::path prefsFile;  // empty: preferences live in memory only
    Vec2 canvasSize = kCanvasSize;
};

// What `Engine::Find` finds, looked for under `root` only: the first shown object in hierarchy order
// whose name, then the names below it, match the path.
GameObject* findShown(const GameObject& root, std::string_view path);

class Engine {
public:
    explicit Engine(EngineConfig config, Services services = Services::headless());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- scenes
    // Loads the scene at the end of this frame, as games do.
    void LoadScene(std::string name);
    // Builds and starts the scene at once (start-up, tests); false when its file was refused.
    bool loadSceneNow(const std::string& name);
    // The two halves of loadSceneNow, for a caller that decides in between (a live reload): builds NAME
    // without starting it, then starts what was built in place of the current scene. A build that is
    // refused leaves the current scene as it is, and what it asked the resources for is added to what the
    // scene on screen uses (Resources::uses); one that builds starts afresh with its own.
    SceneBuildResult prepareScene(const std::string& name);
    void startScene(const std::string& name, std::unique_ptr<GameObject> root);
    // Starts a scene built in code (tests), replacing the current one.
    GameObject& newScene(std::string name);
    const std::string& activeSceneName() const { return sceneName_; }
    GameObject& sceneRoot() { return *scene_; }
    GameObject& keptRoot() { return *kept_; }
    void DontDestroyOnLoad(GameObject& object);

    // ---- objects
    // By name or name path among active objects ("TimerIcon/Bar"); the first one in hierarchy order.
    GameObject* Find(std::string_view path);
    GameObject* FindWithTag(std::string_view tag);
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // By a path from the scene root, hidden objects included; then among the kept objects.
    GameObject* findByPath(std::string_view path);
    // A copy of `original` as the last child of `parent`; references inside the copy point into the copy.
    GameObject& Instantiate(const GameObject& original, GameObject& parent);
    // Removed at the end of the frame.
    void Destroy(GameObject& object);

    // ---- the frame
    // One frame of `realSeconds`: input, fixed ticks, Start, Update, routines, late update, layout, drawing,
    // end of frame, removals, a requested scene load.
    void frame(float realSeconds);
    std::function<void()> onDraw;  // the desktop player draws here; headless runs leave it empty

    // A notice over everything on screen until cleared (a live reload's errors): its lines, and a hint of
    // what to do under them. An empty text: none.
    void setNotice(std::string text, std::string hint = {}) {
        notice_ = std::move(text);
        noticeHint_ = std::move(hint);
    }
    void clearNotice() { setNotice({}); }
    const std::string& notice() const { return notice_; }
    const std::string& noticeHint() const { return noticeHint_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Tells every component that the app is quitting.
    void shutdown();

    // ---- services
    // Scripts read the clocks; only the time scale is theirs to set (0 pauses scaled time and fixed ticks).
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale; }
    // The fixed tick's step, in scaled seconds (0.02 unless a game wants another rate); at least 1 ms.
    void setFixedDeltaTime(float step) { time_.fixedDeltaTime = std::max(step, 0.001f); }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Preferences& prefs() { return *prefs_; }
    Resources& resources() { return resources_; }
    Services& services() { return services_; }
    Scheduler& scheduler() { return scheduler_; }
    const EngineConfig& config() const { return config_; }
    // The scene's UI event system, if it has one.
    EventSystem* eventSystem();
    UiNavigation& uiNavigation() { return uiNavigation_; }

    // ---- called by GameObject and Component
    void activated(GameObject& object);
    void deactivated(GameObject& object);
    void componentAdded(Component& component);
    void componentEnabled(Component& component, bool on);

private:
    void awaken(GameObject& object);
    void disable(GameObject& object);
    void enable(Component& component);
    void teardown(GameObject& object);
    void retireScene();
    void runStarts();
    template <class Fn>
    void forEachRunning(const char* moment, Fn fn);
    template <class Fn>
    void guarded(Component& c, const char* moment, Fn fn);
    void gatherRunning(GameObject& object);
    void removePending();
    std::unique_ptr<GameObject> makeRoot();

    EngineConfig config_;
    Log log_;
    Services services_;
    Time time_;
    Input input_;
    UiNavigation uiNavigation_;
    Random random_;
    Resources resources_;
    std::unique_ptr<Preferences> prefs_;
    Scheduler scheduler_;
    std::unique_ptr<GameObject> scene_;
    std::unique_ptr<GameObject> kept_;
    std::string sceneName_;
    std::string pendingScene_;
    std::string notice_, noticeHint_;
    bool loadRequested_ = false;
    bool quitRequested_ = false;
    double fixedAccumulator_ = 0;
    std::vector<Ref<Component>> startQueue_;
    // The components that get Update, gathered again only after something was shown, hidden, added,
    // enabled, started or removed: most frames change none of that.
    std::vector<Component*> running_;
    uint64_t changes_ = 1;
    uint64_t gatheredAt_ = 0;
    std::vector<Ref<GameObject>> removals_;
};

}  // namespace tiga
