// Picking the monkey's next move and making it through the scenario commands.
#include "app/monkey_actions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/monkey_screen.h"
#include "app/scenario_commands.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

// Plays one scenario line; false when its command refused (the screen changed under the pick).
bool play(ScenarioPlay& play, const std::string& code, Move& move) {
    ScenarioLine line = parseScenarioLine(code, 1);
    const ScenarioCommand* command = findCommand(line);
    if (!command) return false;
    size_t nameWords = command->name.find(' ') == std::string_view::npos ? 1 : 2;
    if (command->run(play, CommandArgs(line, nameWords))) return false;
    move.lines.push_back(code);
    return true;
}

bool named(const std::string& name, std::initializer_list<std::string_view> words) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

// A child presses what is there, but a way out of the game ends the fun early.
int weightOf(const Button& button) {
    const std::string& name = button.gameObject().name;
    if (named(name, {"back", "menu", "quit", "exit", "home"})) return 1;
    if (named(name, {"pause"})) return 4;
    return 20;
}

template <class T>
T* pickWeighted(const std::vector<T*>& items, Random& random, int (*weight)(const T&)) {
    int total = 0;
    for (T* item : items) total += weight(*item);
    int at = random.Range(0, total);
    for (T* item : items) {
        at -= weight(*item);
        if (at < 0) return item;
    }
    return items.back();
}

int evenly(const Slider&) { return 1; }

void pressSome(ScenarioPlay& p, Random& random, const std::vector<Button*>& buttons, Move& move) {
    move.kind = MoveKind::Button;
    Button* button = pickWeighted(buttons, random, weightOf);
    std::string path = pathTo(p.engine, button->gameObject());
    if (!path.empty()) play(p, "press " + inQuotes(path), move);
}

void slideSome(ScenarioPlay& p, Random& random, const std::vector<Slider*>& sliders, Move& move) {
    move.kind = MoveKind::Slide;
    Slider* slider = pickWeighted(sliders, random, evenly);
    std::string path = pathTo(p.engine, slider->gameObject());
    // Two decimals, so the number reads back as the scenario line writes it.
    float value = std::round(random.Range(slider->minValue, slider->maxValue) * 100) / 100;
    if (slider->wholeNumbers) value = std::round(value);
    if (!path.empty()) play(p, "slide " + inQuotes(path) + " " + numberText(value), move);
}

void tapAt(ScenarioPlay& p, Vec2 at, Move& move) {
    move.kind = MoveKind::Tap;
    play(p, "tap " + numberText(std::round(at.x)) + " " + numberText(std::round(at.y)), move);
}

void tapSomewhere(ScenarioPlay& p, Random& random, Move& move) {
    tapAt(p, {random.Range(0.0f, kCanvasSize.x), random.Range(0.0f, kCanvasSize.y)}, move);
}

// Submit presses the selected control, the arrows move the selection, Cancel means back (it pauses a
// game, plays on from a pause screen, leaves an end screen or a menu), and the key Escape alone, which
// no shipped scene listens to any more, changes nothing.
void pressSomeKey(ScenarioPlay& p, Random& random, Move& move) {
    move.kind = MoveKind::Key;
    int roll = random.Range(0, 100);
    if (roll < 35) {
        play(p, "key Submit", move);
    } else if (roll < 80) {
        static constexpr const char* kArrows[] = {"Horizontal 1", "Horizontal -1", "Vertical 1", "Vertical -1"};
        std::string arrow = kArrows[random.Range(0, 4)];
        std::string axis = arrow.substr(0, arrow.find(' '));
        // Held for a frame, as a quick press of an arrow key is.
        play(p, "axis " + arrow, move);
        play(p, "frames 1", move);
        play(p, "axis " + axis + " 0", move);
    } else if (roll < 94) {
        play(p, "key Cancel", move);
    } else {
        play(p, "key key:Escape", move);
    }
}

}  // namespace

Move makeMove(ScenarioPlay& p, Random& random) {
    Move move;
    if (const HouseAds* advert = coveringAdvert(p.engine)) {
        // The card takes every tap; its close button works after a moment, and so do the keys.
        int roll = random.Range(0, 100);
        Vec2 jitter{random.Range(-40.0f, 40.0f), random.Range(-40.0f, 40.0f)};
        if (roll < 40) tapAt(p, advert->closeButtonCentre() + jitter, move);
        else if (roll < 70) pressSomeKey(p, random, move);
        else tapSomewhere(p, random, move);
        return move;
    }
    std::vector<Button*> buttons = reachableButtons(p.engine);
    std::vector<Slider*> sliders = reachableSliders(p.engine);
    int roll = random.Range(0, 100);
    if (!buttons.empty()) {
        if (roll < 64 || (roll < 70 && sliders.empty())) pressSome(p, random, buttons, move);
        else if (roll < 70) slideSome(p, random, sliders, move);
        else if (roll < 82) tapSomewhere(p, random, move);
        else pressSomeKey(p, random, move);
    } else if (!sliders.empty() && roll < 30) {
        slideSome(p, random, sliders, move);
    } else if (roll < 65) {
        tapSomewhere(p, random, move);
    } else {
        pressSomeKey(p, random, move);
    }
    return move;
}

int pauseFrames(Random& random) {
    int roll = random.Range(0, 100);
    if (roll < 60) return random.Range(4, 21);
    if (roll < 90) return random.Range(21, 91);
    return random.Range(91, 241);
}

const char* moveKindName(MoveKind kind) {
    switch (kind) {
        case MoveKind::Button: return "buttons";
        case MoveKind::Tap: return "taps";
        case MoveKind::Key: return "keys";
        case MoveKind::Slide: return "slides";
        case MoveKind::Count: break;
    }
    return "moves";
}

}  // namespace tiga
