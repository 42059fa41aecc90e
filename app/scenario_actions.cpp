// Scenario commands that drive the game: scenes, frames, taps, keys, axes and values set by path.
#include <cmath>
#include <ostream>

#include "app/cli.h"
#include "app/object_dump.h"
#include "app/scenario_commands.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "platform/number_text.h"
#include "platform/scene_file.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui_input.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

Failure badArgument(std::string_view what, const std::string& found) { return {std::string(what), inQuotes(found)}; }

Outcome scene(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& name = args.text(0);
    // A refused scene leaves the old root in place; a loaded one always brings a new root.
    const GameObject* before = &play.engine.sceneRoot();
    play.engine.LoadScene(name);
    play.playFrames(1);
    if (&play.engine.sceneRoot() == before) return Failure{"scene " + inQuotes(name) + " loaded", "it refused (its errors are above)"};
    // The new scene's first frame, with its Start calls: a player sees nothing of it before that.
    play.playFrames(1);
    if (play.engine.activeSceneName() == name) return std::nullopt;
    return Failure{"scene " + inQuotes(name), "scene " + inQuotes(play.engine.activeSceneName())};
}

Outcome seed(ScenarioPlay& play, const CommandArgs& args) {
    auto n = countArg(args.text(0));
    if (!n) return badArgument("a seed (a whole number, 0 or more)", args.text(0));
    play.engine.random().InitState(static_cast<uint64_t>(*n));
    return std::nullopt;
}

Outcome fps(ScenarioPlay& play, const CommandArgs& args) {
    auto n = numberArg(args.text(0));
    if (!n || !(*n > 0) || !std::isfinite(*n)) return badArgument("frames per second (a number above 0)", args.text(0));
    play.fps = static_cast<float>(*n);
    return std::nullopt;
}

Outcome frames(ScenarioPlay& play, const CommandArgs& args) {
    auto n = countArg(args.text(0));
    if (!n) return badArgument("a number of frames (a whole number, 0 or more)", args.text(0));
    play.playFrames(*n);
    return std::nullopt;
}

Outcome wait(ScenarioPlay& play, const CommandArgs& args) {
    auto seconds = numberArg(args.text(0));
    if (!seconds || *seconds < 0 || !std::isfinite(*seconds)) return badArgument("seconds (a number, 0 or more)", args.text(0));
    // The small allowance keeps "wait 0.5" at 30 frames although 0.5 * 60 may land a hair above 30.
    play.playFrames(static_cast<long long>(std::ceil(*seconds * play.fps - 1e-6)));
    return std::nullopt;
}

Outcome pressableButton(ScenarioPlay& play, const std::string& path, Button*& button) {
    GameObject* object = nullptr;
    if (Outcome missing = objectAt(play, path, object)) return missing;
    if (!object->activeInHierarchy()) return Failure{path + " shown", "it hidden"};
    button = object->GetComponent<Button>();
    if (!button) return Failure{"a Button on " + path, componentNames(*object)};
    if (!button->enabled()) return Failure{"the Button on " + path + " enabled", "it switched off"};
    if (!button->interactable) return Failure{path + " interactable", "it not interactable"};
    return std::nullopt;
}

void pressButton(ScenarioPlay& play, Button& button) {
    Engine& engine = play.engine;
    Vec2 at = button.gameObject().worldRect().center();
    Button* onTop = buttonAt(engine, at);
    // When a tap there reaches this button, the frame's UI phase presses it, once, as it would any tap.
    // Otherwise it is pressed directly, and the pointer goes down only where it would reach nothing else.
    bool tapReaches = onTop == &button;
    if (tapReaches || (!onTop && !sliderAt(engine, at))) {
        engine.input().pointerPress(at);
        engine.input().pointerRelease(at);
    }
    if (EventSystem* events = engine.eventSystem()) events->SetSelectedGameObject(&button.gameObject());
    if (!tapReaches) button.Press();
    play.playFrames(1);
}

Outcome press(ScenarioPlay& play, const CommandArgs& args) {
    Button* button = nullptr;
    if (Outcome refused = pressableButton(play, args.text(0), button)) return refused;
    pressButton(play, *button);
    return std::nullopt;
}

// Whether a button shows the text: on itself or on anything shown below it (a letter badge may come
// first). A text switched off shows nothing.
bool reads(const GameObject& object, const std::string& text) {
    if (!object.activeInHierarchy()) return false;
    if (auto* own = object.GetComponent<Text>(); own && own->enabled() && own->text == text) return true;
    for (auto& child : object.children())
        if (reads(*child, text)) return true;
    return false;
}

// Whether a button shows the picture as its own image.
bool shows(const GameObject& object, const std::string& picture) {
    auto* own = object.GetComponent<Image>();
    return object.activeInHierarchy() && own && own->enabled() && own->sprite && own->sprite->name == picture;
}

// Presses the one shown, interactable button that `fits`, or says what it found instead.
template <class Fits>
Outcome chooseButton(ScenarioPlay& play, const std::string& what, Fits fits) {
    std::vector<Button*> hits;
    for (Button* b : play.engine.sceneRoot().GetComponentsInChildren<Button>()) {
        if (b->enabled() && b->interactable && fits(b->gameObject())) hits.push_back(b);
    }
    if (hits.empty()) return Failure{what, "none"};
    if (hits.size() > 1) {
        std::string paths;
        for (Button* b : hits) paths.append(paths.empty() ? "" : ", ").append(b->gameObject().path());
        return Failure{what, std::to_string(hits.size()) + ": " + paths};
    }
    pressButton(play, *hits.front());
    return std::nullopt;
}

Outcome choose(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& wanted = args.text(0);
    return chooseButton(play, "one shown, interactable button that reads " + inQuotes(wanted),
                        [&wanted](const GameObject& o) { return reads(o, wanted); });
}

Outcome choosePicture(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& wanted = args.text(0);
    return chooseButton(play, "one shown, interactable button that shows the picture " + inQuotes(wanted),
                        [&wanted](const GameObject& o) { return shows(o, wanted); });
}

Outcome slide(ScenarioPlay& play, const CommandArgs& args) {
    GameObject* object = nullptr;
    if (Outcome missing = objectAt(play, args.text(0), object)) return missing;
    auto value = numberArg(args.text(1));
    if (!value) return badArgument("a slider value (a number)", args.text(1));
    if (!object->activeInHierarchy()) return Failure{args.text(0) + " shown", "it hidden"};
    auto* slider = object->GetComponent<Slider>();
    if (!slider) return Failure{"a Slider on " + args.text(0), componentNames(*object)};
    if (!slider->interactable) return Failure{args.text(0) + " interactable", "it not interactable"};
    slider->SetValue(static_cast<float>(*value));
    play.playFrames(1);
    return std::nullopt;
}

Outcome tap(ScenarioPlay& play, const CommandArgs& args) {
    auto x = numberArg(args.text(0)), y = numberArg(args.text(1));
    if (!x || !y) return badArgument("a canvas point X Y (two numbers)", args.rest(0));
    Vec2 at{static_cast<float>(*x), static_cast<float>(*y)};
    play.engine.input().pointerPress(at);
    play.engine.input().pointerRelease(at);
    play.playFrames(1);
    return std::nullopt;
}

Outcome key(ScenarioPlay& play, const CommandArgs& args) {
    play.engine.input().pressButton(args.text(0));
    play.playFrames(1);
    play.engine.input().releaseButton(args.text(0));
    return std::nullopt;
}

Outcome release(ScenarioPlay& play, const CommandArgs& args) {
    play.engine.input().releaseKey(args.text(0));
    play.playFrames(1);
    return std::nullopt;
}

Outcome axis(ScenarioPlay& play, const CommandArgs& args) {
    auto value = numberArg(args.text(1));
    if (!value) return badArgument("an axis value (a number)", args.text(1));
    play.engine.input().setAxis(args.text(0), static_cast<float>(*value));
    return std::nullopt;
}

Outcome setPref(ScenarioPlay& play, const CommandArgs& args) {
    auto value = numberArg(args.text(1));
    if (!value) return badArgument("a preference value (a number)", args.text(1));
    play.engine.prefs().SetFloat(args.text(0), static_cast<float>(*value));
    return std::nullopt;
}

// How the scripted adverts' loads end from here on: at once (load), failing (fail), or not until the
// next `adverts load` or `adverts fail` (hold), which ends those held.
Outcome adverts(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& mode = args.text(0);
    if (mode != "load" && mode != "fail" && mode != "hold") return badArgument("load, fail or hold", mode);
    auto* ads = dynamic_cast<ScriptedAds*>(play.engine.services().ads.get());
    if (!ads) return Failure{"scripted adverts", "no advert service (--no-ads)"};
    ads->holdLoads = mode == "hold";
    if (mode != "hold") {
        ads->failLoads = mode == "fail";
        ads->finishHeldLoads();
    }
    return std::nullopt;
}

// The reader's errors are "FILE: JSON PATH: message"; a scenario line shows only the message, and the
// JSON path when the fault is inside a list or record.
std::string withoutPlace(std::string error) {
    for (std::string_view lead : {": (top): ", ": "})
        if (error.compare(0, lead.size(), lead) == 0) return error.substr(lead.size());
    return error;
}

Outcome set(ScenarioPlay& play, const CommandArgs& args) {
    std::string text = args.rest(1);
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return badArgument("a JSON value (a number, true or false, a \"quoted text\", a [list])", text);
    Engine& engine = play.engine;
    ReadContext ctx("", &engine.resources(), [&engine](std::string_view p) { return engine.findByPath(p); }, false);
    setByPath(rootHolding(engine, args.text(0)), args.text(0), value, ctx);
    if (ctx.ok()) return std::nullopt;
    std::string problem = withoutPlace(ctx.errors().front());
    // Most reader messages already read "expected X, found Y": split them so the line keeps one shape.
    size_t at = problem.find("expected ");
    size_t found = problem.rfind(", found ");
    if (at == std::string::npos || found == std::string::npos || found < at) return Failure{"a value for " + args.text(0), problem};
    std::string what = problem.substr(at + 9, found - at - 9);
    if (at >= 2) what += " at " + problem.substr(0, at - 2);  // "[0].lives: expected..." names a part of the value
    return Failure{what, problem.substr(found + 8)};
}

Outcome screenshot(ScenarioPlay& play, const CommandArgs& args) {
    int width = kCanvasPixelsWide, height = kCanvasPixelsHigh;
    if (args.size() > 1 && !parseSize(args.text(1), width, height)) return badArgument("a size WIDTHxHEIGHT, as 1280x720", args.text(1));
    std::string error;
    if (saveScreenshot(play.engine, args.text(0), width, height, error)) return std::nullopt;
    return Failure{"a screenshot saved in " + inQuotes(args.text(0)), error};
}

Outcome dump(ScenarioPlay& play, const CommandArgs& args) {
    if (args.size() == 0) {
        dumpScene(play.engine, play.out);
        return std::nullopt;
    }
    GameObject* object = nullptr;
    if (Outcome missing = objectAt(play, args.text(0), object)) return missing;
    dumpObject(*object, play.out);
    return std::nullopt;
}

// Where an object is, in the canvas points that `tap` takes: "PATH: X Y W H" (its centre, then its size),
// for a tool that drives the game from outside, as the browser test does.
Outcome locate(ScenarioPlay& play, const CommandArgs& args) {
    GameObject* object = nullptr;
    if (Outcome missing = objectAt(play, args.text(0), object)) return missing;
    if (!object->activeInHierarchy()) return Failure{args.text(0) + " shown", "it hidden"};
    Rect rect = object->worldRect();
    Vec2 centre = rect.center();
    play.out << args.text(0) << ": " << numberText(centre.x) << ' ' << numberText(centre.y) << ' '
             << numberText(rect.width()) << ' ' << numberText(rect.height()) << '\n';
    return std::nullopt;
}

constexpr ScenarioCommand kActions[] = {
    {"scene", "NAME", 1, 1, true, scene},
    {"seed", "N", 1, 1, false, seed},
    {"fps", "N", 1, 1, false, fps},
    {"frames", "N", 1, 1, false, frames},
    {"wait", "SECONDS", 1, 1, false, wait},
    {"press", "PATH", 1, 1, true, press},
    {"choose picture", "NAME", 1, 1, true, choosePicture},
    {"choose", "\"TEXT\"", 1, 1, true, choose},
    {"slide", "PATH VALUE", 2, 2, true, slide},
    {"tap", "X Y", 2, 2, false, tap},
    {"key", "BUTTON", 1, 1, false, key},
    {"release", "KEY", 1, 1, false, release},
    {"axis", "NAME VALUE", 2, 2, false, axis},
    {"set pref", "KEY VALUE", 2, 2, false, setPref},
    {"adverts", "load|fail|hold", 1, 1, true, adverts},
    {"set", "PATH/Component.field VALUE", 2, kAnyArgs, true, set},
    {"screenshot", "FILE.png [WxH]", 1, 2, false, screenshot},
    {"dump", "[PATH]", 0, 1, false, dump},
    {"locate", "PATH", 1, 1, false, locate},
};

}  // namespace

std::span<const ScenarioCommand> actionCommands() { return kActions; }

}  // namespace tiga
