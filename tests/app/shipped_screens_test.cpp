// Every screen of every shipped scene walked with the arrow keys: while it is up, the selection starts on
// one of its own buttons, every move stays among them, and each of them can be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/engine.h"
#include "platform/ui_input.h"
#include "platform/widgets.h"

namespace tiga {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(TIGA_TEST_CONTENT) / "scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A screen: a dim layer over the whole canvas that catches the pointer, with controls of its own.
bool isScreen(const GameObject& o) {
    const Image* image = o.GetComponent<Image>();
    const RectTransform& r = o.rect;
    bool stretched = r.anchorMin == Vec2{0, 0} && r.anchorMax == Vec2{1, 1} && r.sizeDelta.x >= 0 && r.sizeDelta.y >= 0;
    return image && image->raycastTarget && stretched;
}

void gather(GameObject& object, std::vector<GameObject*>& screens) {
    for (auto& child : object.children()) {
        if (isScreen(*child)) screens.push_back(child.get());
        gather(*child, screens);
    }
}

bool usableControl(const GameObject& o) {
    const Button* b = o.GetComponent<Button>();
    const Slider* s = o.GetComponent<Slider>();
    return (b && b->enabled() && b->interactable) || (s && s->enabled() && s->interactable);
}

void controlsIn(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    if (usableControl(object)) out.push_back(&object);
    for (auto& child : object.children()) controlsIn(*child, out);
}

bool inside(const GameObject* o, const GameObject& screen) { return o && o->isWithin(screen); }

std::string pathOf(const GameObject* o) { return o ? o->path() : "nothing"; }

struct Walk {
    Engine& engine;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1 / 60.f);
    }
    void push(Vec2 d) {
        engine.input().setAxis("Horizontal", d.x);
        engine.input().setAxis("Vertical", d.y);
        frames(1);
        engine.input().setAxis("Horizontal", 0);
        engine.input().setAxis("Vertical", 0);
        frames(1);
    }
    GameObject* selected() { return engine.eventSystem()->currentSelectedGameObject(); }
    void select(GameObject* o) { engine.eventSystem()->SetSelectedGameObject(o); }
};

void showOnly(GameObject& screen, const std::vector<GameObject*>& screens) {
    for (GameObject* other : screens)
        if (other != &screen && !inside(&screen, *other)) other->SetActive(false);
    for (GameObject* o = &screen; o && !o->isSceneRoot(); o = o->parent()) o->SetActive(true);
}

// Opens the screen, waits for its entrance, then walks it: what it selects first, where each move from
// each of its controls goes, and which controls that reaches.
void walkScreen(const std::string& scene, const std::string& path) {
    SCOPED_TRACE(scene + ": " + path);
    RunOptions options;
    options.contentDir = TIGA_TEST_CONTENT;
    options.scene = scene;
    std::ostringstream out, err;
    Runner runner(options, out, err);
    ASSERT_EQ(runner.runText("frames 2\n", "walk.run"), 0) << out.str() << err.str();
    Engine& engine = runner.engine();
    ASSERT_NE(engine.eventSystem(), nullptr);
    std::vector<GameObject*> screens;
    gather(engine.sceneRoot(), screens);
    GameObject* screen = engine.findByPath(path);
    ASSERT_NE(screen, nullptr);
    Walk walk{engine};
    engine.uiNavigation().keyUsed();
    engine.setTimeScale(1);
    showOnly(*screen, screens);
    walk.frames(90);           // its entrance played
    engine.setTimeScale(0);    // and the game behind it held still while the keys walk
    walk.frames(2);

    std::vector<GameObject*> own;
    controlsIn(*screen, own);
    if (own.empty()) return;  // a screen without controls (a card the game closes itself)
    for (GameObject* control : own) EXPECT_TRUE(uiReachable(engine, *control)) << pathOf(control) << " is covered";
    EXPECT_TRUE(inside(walk.selected(), *screen)) << "selected first: " << pathOf(walk.selected());

    std::set<GameObject*> reached;
    std::vector<GameObject*> todo;
    if (inside(walk.selected(), *screen)) todo.push_back(walk.selected());
    while (!todo.empty()) {
        GameObject* from = todo.back();
        todo.pop_back();
        if (!reached.insert(from).second) continue;
        for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
            walk.select(from);
            walk.push(d);
            GameObject* to = walk.selected();
            EXPECT_TRUE(inside(to, *screen)) << "from " << pathOf(from) << " the keys went to " << pathOf(to);
            if (inside(to, *screen) && !reached.count(to)) todo.push_back(to);
        }
    }
    for (GameObject* control : own)
        if (!usableControl(*control) || !control->activeInHierarchy()) continue;
        else EXPECT_TRUE(reached.count(control)) << pathOf(control) << " is never reached by the arrows";
}

TEST(ShippedScreens, TheKeysStayInsideEachScreenAndReachAllOfItsButtons) {
    for (const std::string& scene : shippedScenes()) {
        RunOptions options;
        options.contentDir = TIGA_TEST_CONTENT;
        options.scene = scene;
        std::ostringstream out, err;
        std::vector<std::string> paths;
        {
            Runner runner(options, out, err);
            ASSERT_EQ(runner.runText("frames 1\n", "list.run"), 0) << scene << out.str() << err.str();
            std::vector<GameObject*> screens;
            gather(runner.engine().sceneRoot(), screens);
            for (GameObject* s : screens) paths.push_back(pathOf(s));
        }
        for (const std::string& path : paths) walkScreen(scene, path);
    }
}

}  // namespace
}  // namespace tiga
