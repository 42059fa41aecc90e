// The engine's frame, the moments of components, scene loading and object lookups.
#include "platform/engine.h"

#include <algorithm>

#include "platform/layout.h"
#include "platform/platform_types.h"
#include "platform/scene_file.h"
#include "platform/ui_input.h"
#include "platform/widgets.h"

namespace tiga {

// Runs two object trees, the current scene and the objects kept across loads, and sends their
// components the moments of their life. Awake and OnEnable go out as objects appear, and a
// component not yet started is then queued for Start; once started, it takes part in the moments
// that frame() sends in a fixed order. Destroy and LoadScene only leave a request, which frame()
// carries out after drawing. The counter changes_ ties this together: code that alters what may
// run must raise it, or forEachRunning goes on with its old list of component pointers.
Engine::Engine(EngineConfig config, Services services)
    : config_(std::move(config)),
      services_(std::move(services)),
      resources_(config_.contentDir, &log_),
      prefs_(std::make_unique<Preferences>(config_.prefsFile, log_)) {
    registerPlatformTypes();
    scene_ = makeRoot();
    kept_ = makeRoot();
}

Engine::~Engine() {
    // Routines hold pointers into components: end them before the objects go.
    scheduler_.stopAll();
    // The trees go while the log, the resources and the queues still exist: members are destroyed
    // only after this body ends.
    scene_.reset();
    kept_.reset();
}

std::unique_ptr<GameObject> Engine::makeRoot() {
    auto root = std::make_unique<GameObject>("", this);
    root->live_ = true;
    return root;
}

// ---- moments

template <class Fn>
void Engine::guarded(Component& c, const char* moment, Fn fn) {
    // A fault in one script is logged and the game goes on with the rest.
    try {
        fn();
    } catch (const std::exception& e) {
        log_.Error(std::string(moment) + " of " + c.type().name + " on " + c.gameObject().path() + " failed: " + e.what());
    }
}

void Engine::activated(GameObject& object) {
    // Raised before any script runs, so a pass of forEachRunning under way looks again at its
    // remaining components.
    ++changes_;
    awaken(object);
}

void Engine::awaken(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    // Awake and OnEnable may add, hide or move things: go by index and look again each time.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // An Awake earlier in this loop may have hidden the object. Components not reached keep
        // their flags clear and get Awake when it is next shown.
        if (!object.activeInHierarchy()) return;
        Component& c = *object.components_[i];
        if (!c.awoken_) {
            // Set before the call: an Awake that hides and shows its own object comes back into
            // awaken and must not run twice.
            c.awoken_ = true;
            c.Awake();
        }
        // A disabled component gets Awake but no OnEnable. Its state is read after Awake, which
        // may have changed it.
        if (c.enabled_ && !c.enableSent_ && object.activeInHierarchy()) enable(c);
    }
    // Over the children as they were: a sibling's Awake or OnEnable may reorder them (SetAsFirstSibling),
    // and going by index would pass over the one moved in front. The flags above keep each moment once.
    std::vector<Ref<GameObject>> children;
    children.reserve(object.children_.size());
    for (auto& ch : object.children_) children.emplace_back(ch.get());
    for (auto& ch : children)
        if (GameObject* child = ch.get()) awaken(*child);
}

void Engine::enable(Component& c) {
    c.enableSent_ = true;
    c.OnEnable();
    // Turned on, off and on again before runStarts, a component is queued twice; runStarts drops
    // the second entry by its started_ flag.
    if (!c.started_) startQueue_.push_back(Ref<Component>(&c));
}

void Engine::deactivated(GameObject& object) {
    ++changes_;
    disable(object);
}

void Engine::disable(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableSent_) {
            c.enableSent_ = false;
            c.OnDisable();
        }
    }
    // A child hidden by itself is passed over: nothing below it has an OnEnable still to be
    // paired.
    for (size_t i = 0; i < object.children_.size(); ++i)
        if (object.children_[i]->active_) disable(*object.children_[i]);
}

void Engine::componentAdded(Component& c) {
    ++changes_;
    // On a hidden object nothing is sent yet; awaken gives the component its Awake when the object
    // is shown.
    if (!c.gameObject().activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.enableSent_ && c.gameObject().activeInHierarchy()) enable(c);
}

void Engine::componentEnabled(Component& c, bool on) {
    ++changes_;
    // No moment is due before Awake or on a hidden object: awaken reads enabled_ later.
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (on && !c.enableSent_) enable(c);
    if (!on && c.enableSent_) {
        c.enableSent_ = false;
        c.OnDisable();
    }
}

void Engine::runStarts() {
    // A Start may make new objects; theirs run in this frame too.
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (auto& ref : queue) {
            Component* c = ref.get();
            // A component dropped here because it is off is not lost: started_ is still false, so
            // enable() queues it again.
            if (!c || c->started_ || !c->enableSent_ || !c->isActiveAndEnabled() || c->gameObject().removing()) continue;
            // Set first, so a Start that throws is logged once and not repeated; the component
            // still gets Update.
            c->started_ = true;
            ++changes_;
            guarded(*c, "Start", [c] { c->Start(); });
        }
    }
}

void Engine::gatherRunning(GameObject& object) {
    // A hidden object cuts off its whole subtree, so testing each object's own flag on the way
    // down is enough.
    if (!object.active_) return;
    for (auto& c : object.components_)
        if (c->started_ && c->enableSent_) running_.push_back(c.get());
    for (auto& ch : object.children_) gatherRunning(*ch);
}

template <class Fn>
void Engine::forEachRunning(const char* moment, Fn fn) {
    // changes_ starts at 1 and gatheredAt_ at 0, so the first call gathers.
    if (gatheredAt_ != changes_) {
        running_.clear();
        gatherRunning(*scene_);
        gatherRunning(*kept_);
        gatheredAt_ = changes_;
    }
    // Objects are removed only at the end of the frame, so the pointers gathered stay valid; a step
    // that changes what runs makes the rest of the list look again at each component.
    std::vector<Component*> now;
    now.swap(running_);
    uint64_t gathered = gatheredAt_;
    for (Component* c : now) {
        if (changes_ != gathered &&
            (!c->enableSent_ || !c->enabled_ || !c->gameObject().activeInHierarchy() || c->gameObject().removing()))
            continue;
        guarded(*c, moment, [&] { fn(*c); });
    }
    // Hands the list back for the next step. If changes_ moved meanwhile the list is out of date,
    // but gatheredAt_ then lags behind and the next call gathers anew before using it.
    if (running_.empty()) running_.swap(now);
}

// ---- the frame

void Engine::frame(float realSeconds) {
    ++time_.frameCount;
    scheduler_.beginFrame(time_.frameCount);
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    // With a maximum of 0.1 and a time scale of 0.5, a frame of 0.4 s gives 0.05 s of scaled time,
    // while unscaledTime still moves by 0.4.
    float scaled = std::min(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;

    // An advert on screen takes the input before the scene sees it.
    if (services_.ads) services_.ads->update(realSeconds, input_);
    processUiInput(*this);

    fixedAccumulator_ += scaled;
    int steps = 0;
    // With a step of 0.02, a scaled frame of 0.05 runs two ticks and carries 0.01 over. The small
    // tolerance lets a sum that rounding left just short of a step count as one; time beyond 32
    // ticks stays in the accumulator.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < 32) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ++steps;
        // FixedUpdate reads the fixed step as its deltaTime; the frame's own value is put back
        // after each tick for Update.
        time_.deltaTime = time_.fixedDeltaTime;
        forEachRunning("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        scheduler_.afterFixedTick();
        time_.deltaTime = scaled;
    }

    // After the fixed ticks and before Update: a component started here gets Update in this frame,
    // but FixedUpdate in the next at the earliest.
    runStarts();
    forEachRunning("Update", [](Component& c) { c.Update(); });
    scheduler_.afterUpdate(scaled, realSeconds);
    forEachRunning("LateUpdate", [](Component& c) { c.LateUpdate(); });
    // After LateUpdate, so that drawing sees layouts that include the scripts' last changes.
    applyLayouts(*scene_);
    applyLayouts(*kept_);
    if (onDraw) onDraw();
    scheduler_.atEndOfFrame();
    removePending();
    if (loadRequested_) {
        // Cleared before loading, so that a LoadScene called from an Awake of the new scene stands
        // for the next frame.
        loadRequested_ = false;
        loadSceneNow(pendingScene_);
    }
    input_.endFrame();
}

void Engine::shutdown() {
    // Reaches what forEachRunning lists: components that are started, enabled and shown.
    forEachRunning("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

// ---- removal

void Engine::Destroy(GameObject& object) {
    // A second Destroy of the same object does nothing, so it is queued once.
    if (object.isSceneRoot() || object.removing_) return;
    object.removing_ = true;
    ++changes_;
    removals_.push_back(Ref<GameObject>(&object));
}

void Engine::teardown(GameObject& object) {
    for (auto& c : object.components_) {
        // A component that never had Awake gets no OnDestroy.
        if (c->awoken_) c->OnDestroy();
        scheduler_.stopOwnedBy(c.get());
        c->markGone();
    }
    for (auto& ch : object.children_) teardown(*ch);
    object.markGone();
}

void Engine::removePending() {
    // An OnDisable or OnDestroy may call Destroy again; those requests land in the emptied list
    // and are handled in this same frame.
    while (!removals_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(removals_);
        for (auto& ref : batch) {
            GameObject* object = ref.get();
            // When a parent and its child are both queued, the child may already have gone with
            // the parent.
            if (!object || !object->parent_) continue;
            if (object->activeInHierarchy()) disable(*object);
            teardown(*object);
            object->detach();  // the returned owner goes out of scope here
            ++changes_;
        }
    }
}

// ---- scenes

void Engine::LoadScene(std::string name) {
    // Of several requests in one frame, the last one wins.
    pendingScene_ = std::move(name);
    loadRequested_ = true;
}

bool Engine::loadSceneNow(const std::string& name) {
    SceneBuildResult built = prepareScene(name);
    // Errors are logged even when a root was built; only a missing root refuses the scene.
    for (auto& e : built.errors) log_.Error(e);
    if (!built.root) {
        log_.Error("scene \"" + name + "\" was not loaded");
        return false;
    }
    startScene(name, std::move(built.root));
    return true;
}

SceneBuildResult Engine::prepareScene(const std::string& name) {
    auto before = resources_.takeUses();
    SceneBuildResult built = buildScene(*this, name);
    if (!built.root)
        for (const std::string& path : before) resources_.noteUse(path);
    return built;
}

void Engine::startScene(const std::string& name, std::unique_ptr<GameObject> root) {
    retireScene();
    scene_ = std::move(root);
    // Set before awaken, so that an Awake asking for the scene's name gets the new one.
    sceneName_ = name;
    scene_->live_ = true;
    // running_ may still point into the tree just freed; the raised count makes forEachRunning
    // gather before using it.
    ++changes_;
    awaken(*scene_);
}

void Engine::retireScene() {
    // The old scene stays current while its objects hear OnDisable and OnDestroy, so that their
    // handlers can still look things up.
    disable(*scene_);
    teardown(*scene_);
    ++changes_;
}

GameObject& Engine::newScene(std::string name) {
    retireScene();
    scene_ = std::make_unique<GameObject>("", this);
    scene_->live_ = true;
    ++changes_;
    sceneName_ = std::move(name);
    return *scene_;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.isSceneRoot() || object.parent_ == kept_.get()) return;
    if (object.parent_ != scene_.get()) {
        log_.Warning("only root objects are kept across scene loads; " + object.path() + " is not one");
        return;
    }
    // Out of scene_'s tree, the object is not reached by retireScene, which walks only that tree.
    kept_->attach(object.detach(), kept_->children_.size());
    ++changes_;
}

// ---- lookups

namespace {
GameObject* findActive(const GameObject& at, std::string_view first, std::string_view rest) {
    for (auto& ch : at.children()) {
        if (!ch->activeSelf()) continue;
        if (ch->name == first) {
            GameObject* hit = ch.get();
            std::string_view r = rest;
            // For "A/B/C", first is "A" and rest "B/C": this takes "B", then "C", and gives up at
            // a missing or hidden one.
            while (hit && !r.empty()) {
                size_t slash = r.find('/');
                GameObject* next = hit->child(r.substr(0, slash));
                hit = next && next->activeSelf() ? next : nullptr;
                r = slash == std::string_view::npos ? std::string_view{} : r.substr(slash + 1);
            }
            if (hit) return hit;
        }
        // A failed match is no end: the search goes on below this child, then among its later
        // siblings.
        if (GameObject* deeper = findActive(*ch, first, rest)) return deeper;
    }
    return nullptr;
}

// With firstOnly, `out` must come in empty, since anything in it counts as the hit.
void findTagged(GameObject& at, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    for (auto& ch : at.children()) {
        if (!ch->activeSelf()) continue;
        if (ch->tag == tag) {
            out.push_back(ch.get());
            if (firstOnly) return;
        }
        findTagged(*ch, tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

GameObject* findShown(const GameObject& root, std::string_view path) {
    // The slash is dropped and does not tie the path to the root: the first name may match at any
    // depth.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return findActive(root, first, rest);
}

GameObject* Engine::Find(std::string_view path) {
    if (GameObject* hit = findShown(*scene_, path)) return hit;
    return findShown(*kept_, path);
}

GameObject* Engine::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    findTagged(*scene_, tag, out, true);
    if (out.empty()) findTagged(*kept_, tag, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    findTagged(*scene_, tag, out, false);
    findTagged(*kept_, tag, out, false);
    return out;
}

GameObject* Engine::findByPath(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // An empty path, or "/" alone, finds nothing, not the root.
    if (path.empty()) return nullptr;
    if (GameObject* hit = scene_->child(path)) return hit;
    return kept_->child(path);
}

EventSystem* Engine::eventSystem() {
    // Asked in frames that draw or move the selection: found without gathering a list.
    if (EventSystem* events = scene_->GetComponentInChildren<EventSystem>()) return events;
    return kept_->GetComponentInChildren<EventSystem>();
}

// ---- copies

GameObject& Engine::Instantiate(const GameObject& original, GameObject& parent) {
    RefRemap map;
    std::vector<std::pair<Component*, const Component*>> comps;
    // Build the copy detached from the scene, so that no moment runs before every reference is re-pointed.
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copy = [&](const GameObject& from) {
        auto to = std::make_unique<GameObject>(from.name, this);
        to->tag = from.tag;
        to->rect = from.rect;
        to->active_ = from.active_;
        map[&from] = to.get();
        for (auto& c : from.components_) {
            auto fresh = c->type().create();
            fresh->owner_ = to.get();
            fresh->type_ = &c->type();
            fresh->enabled_ = c->enabled_;
            map[c.get()] = fresh.get();
            comps.emplace_back(fresh.get(), c.get());
            to->components_.push_back(std::move(fresh));
        }
        for (auto& ch : from.children_) {
            auto sub = copy(*ch);
            to->attach(std::move(sub), to->children_.size());
        }
        return to;
    };
    auto root = copy(original);
    // A second pass, because a field may refer to an object copied later than its own; by now the
    // map holds the whole copy.
    for (auto& [to, from] : comps) {
        const TypeInfo& t = from->type();
        for (auto& f : t.fields.fields) {
            f.type->copy(t.fieldOf(*to, f), t.fieldOf(const_cast<Component&>(*from), f));
            if (f.type->hasRefs()) f.type->remap(t.fieldOf(*to, f), map);
        }
    }
    GameObject& ref = *root;
    parent.attach(std::move(root), parent.children_.size());
    ++changes_;
    // A copy that is hidden, or under a hidden parent, gets its moments when it is shown.
    if (ref.activeInHierarchy()) awaken(ref);
    return ref;
}

}  // namespace tiga
