// Scenario expectations: what the game shows, keeps and asked of its services, compared with what the line says.
#include <ostream>

#include "app/scenario_commands.h"
#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "platform/number_text.h"
#include "platform/scene_file.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

// Compares the running game with what a scenario line says: an empty Outcome means the check held,
// while a Failure carries the expected and found halves of the message. The table near the end
// ties each command name to its handler and argument counts, and expectCommands hands that table
// out for lookup. Handlers index their arguments without checking how many there are, so they rely
// on minArgs and maxArgs being enforced before run is called. A misspelt argument gets its own
// Failure through badArgument, so it does not look like a mismatch in the game.
Failure badArgument(std::string_view what, const std::string& found) { return {std::string(what), inQuotes(found)}; }

// The last few of a record, for "found" when the wanted one is not among them.
std::string recent(const std::vector<std::string>& items, std::string_view none) {
    if (items.empty()) return std::string(none);
    constexpr size_t kShown = 5;
    // With 7 items first is 2, so the last five are listed after "..., ". With five or fewer it is
    // 0 and nothing is cut. The size test comes first because the subtraction is unsigned and
    // would wrap on a shorter list.
    size_t first = items.size() > kShown ? items.size() - kShown : 0;
    std::string out = first > 0 ? "..., " : "";
    for (size_t i = first; i < items.size(); ++i) out += (i > first ? ", " : "") + inQuotes(items[i]);
    return out;
}

// Text is tried before TextMesh, so an object that has both is judged by its Text alone. The
// comparison is exact, including case and spaces.
Outcome expectText(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& path = args.text(0);
    GameObject* object = nullptr;
    if (Outcome missing = objectAt(play, path, object)) return missing;
    // A pointer keeps "no text component" apart from "a component showing an empty text": the
    // first is a failure, the second can still match "".
    const std::string* shown = nullptr;
    if (auto* text = object->GetComponent<Text>()) shown = &text->text;
    else if (auto* mesh = object->GetComponent<TextMesh>()) shown = &mesh->text;
    if (!shown) return Failure{"a Text or TextMesh on " + path, componentNames(*object)};
    if (*shown == args.text(1)) return std::nullopt;
    return Failure{path + " showing " + inQuotes(args.text(1)), inQuotes(*shown)};
}

Outcome expectActive(ScenarioPlay& play, const CommandArgs& args) {
    auto want = boolArg(args.text(1));
    if (!want) return badArgument("true or false", args.text(1));
    // A path that cannot be resolved comes back as a Failure and is returned as it is. Past that
    // return, object is used without a null check.
    GameObject* object = nullptr;
    if (Outcome missing = objectAt(play, args.text(0), object)) return missing;
    if (object->activeInHierarchy() == *want) return std::nullopt;
    // The two booleans are known to differ here, so the found value is simply the opposite of the
    // wanted one.
    return Failure{args.text(0) + " active " + boolText(*want), boolText(!*want)};
}

Outcome expectInteractable(ScenarioPlay& play, const CommandArgs& args) {
    auto want = boolArg(args.text(1));
    if (!want) return badArgument("true or false", args.text(1));
    GameObject* object = nullptr;
    if (Outcome missing = objectAt(play, args.text(0), object)) return missing;
    // The component is checked separately from its state, so a path to the wrong kind of object
    // lists what it does hold instead of reporting "false".
    auto* button = object->GetComponent<Button>();
    if (!button) return Failure{"a Button on " + args.text(0), componentNames(*object)};
    if (button->interactable == *want) return std::nullopt;
    return Failure{args.text(0) + " interactable " + boolText(*want), boolText(!*want)};
}

// The unquoted or quoted word none asserts that the key is absent; any other value has to be a
// number, and then the key must exist as well as match.
Outcome expectPref(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& key = args.text(0);
    const std::string& value = args.text(1);
    Preferences& prefs = play.engine.prefs();
    // HasKey is asked first so that an absent key is reported as "none" and not as whatever number
    // GetFloat gives for it.
    std::string found = prefs.HasKey(key) ? numberText(prefs.GetFloat(key)) : "none";
    if (value == "none") {
        if (!prefs.HasKey(key)) return std::nullopt;
    } else {
        auto want = numberArg(value);
        if (!want) return badArgument("a preference value (a number, or none)", value);
        // The wanted number is parsed as a double and narrowed to float before comparing. Without
        // the cast, a stored 0.1f would not equal the double 0.1 and the check would fail on a
        // value that prints the same.
        if (prefs.HasKey(key) && prefs.GetFloat(key) == static_cast<float>(*want)) return std::nullopt;
    }
    return Failure{"pref " + key + " " + value, found};
}

Outcome expectScene(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& active = play.engine.activeSceneName();
    if (active == args.text(0)) return std::nullopt;
    return Failure{"scene " + inQuotes(args.text(0)), "scene " + inQuotes(active)};
}

Outcome expectTimescale(ScenarioPlay& play, const CommandArgs& args) {
    auto want = numberArg(args.text(0));
    if (!want) return badArgument("a time scale (a number)", args.text(0));
    float scale = play.engine.time().timeScale;
    // Narrowed to float for the same reason as in expectPref: both sides then carry the same
    // rounding.
    if (scale == static_cast<float>(*want)) return std::nullopt;
    return Failure{"timescale " + args.text(0), numberText(scale)};
}

// With exactly two arguments the parsed word is kept, because its quoted flag lets sameValue tell
// the text "none" from an empty reference. A value such as [1, 2] arrives as the words [1, and 2],
// so the raw rest of the line is taken instead and marked unquoted.
Outcome expectField(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& key = args.text(0);
    std::string problem;
    ValueType::Member m = memberByPath(rootHolding(play.engine, key), key, problem);
    // A null type means the path did not lead to a field, and problem then serves as the expected
    // half of the message. m.ptr is used only after this test.
    if (!m.type) return Failure{problem, inQuotes(key)};
    // A list or record written with spaces spreads over several words: take the rest of the line.
    ScenarioWord want = args.size() == 2 ? args[1] : ScenarioWord{args.rest(1), false, 0};
    std::string shown = m.type->text(m.ptr);
    // The value is handed over in two forms: its text, which also goes into the failure message,
    // and its JSON, which allows numbers and parts to be compared as such.
    if (sameValue(want, shown, m.type->write(m.ptr))) return std::nullopt;
    return Failure{key + " " + (want.quoted ? inQuotes(want.text) : want.text), shown};
}

Outcome expectLog(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& levelName = args.text(0);
    // Info is set up front, so the chain below needs no assignment for "info" and only has to
    // reject names that are none of the three.
    LogLevel level = LogLevel::Info;
    if (levelName == "warning") level = LogLevel::Warning;
    else if (levelName == "error") level = LogLevel::Error;
    else if (levelName != "info") return badArgument("a log level (info, warning or error)", levelName);
    const std::string& part = args.text(1);
    if (play.engine.log().contains(level, part)) return std::nullopt;
    // Messages are collected only after the check has failed, and only those of the wanted level,
    // so the failure shows the nearest candidates.
    std::vector<std::string> same;
    for (const LogEntry& e : play.engine.log().entries())
        if (e.level == level) same.push_back(e.message);
    return Failure{(levelName == "warning" ? "a " : "an ") + levelName + " in the log containing " + inQuotes(part), recent(same, "no " + levelName + " at all")};
}

Outcome expectSpoken(ScenarioPlay& play, const CommandArgs& args) {
    // Only the recording service keeps a list of what was said. The cast gives null both for
    // another implementation and for no service at all, and either one fails the check.
    auto* speech = dynamic_cast<RecordedSpeech*>(play.engine.services().speech.get());
    if (!speech) return Failure{"the recording speech service", "another one"};
    // The whole text must match, but any entry will do: neither its position nor what was said
    // since matters.
    for (const std::string& said : speech->spoken)
        if (said == args.text(0)) return std::nullopt;
    return Failure{"speech saying " + inQuotes(args.text(0)), recent(speech->spoken, "nothing said")};
}

Outcome expectSound(ScenarioPlay& play, const CommandArgs& args) {
    auto* sound = dynamic_cast<RecordedSound*>(play.engine.services().sound.get());
    if (!sound) return Failure{"the recording sound output", "another one"};
    if (sound->wasPlayed(args.text(0))) return std::nullopt;
    // wasPlayed has already decided the result; the clip names are gathered just for the message.
    std::vector<std::string> clips;
    for (const RecordedSound::Played& p : sound->played) clips.push_back(p.clip);
    return Failure{"the sound " + args.text(0) + " played", recent(clips, "no sound played")};
}

Outcome expectAdvert(ScenarioPlay& play, const CommandArgs& args) {
    const std::string& kind = args.text(0);
    const std::string& want = args.text(1);
    if (kind != "banner" && kind != "interstitial") return badArgument("banner or interstitial", kind);
    // The wanted word is compared with the names adStateName itself produces, so a misspelt state
    // is reported as a bad argument. A state added to the enum must also join this list to be
    // accepted.
    bool known = false;
    for (auto s : {AdService::State::None, AdService::State::Loading, AdService::State::Loaded, AdService::State::Shown,
                   AdService::State::Failed})
        known = known || adStateName(s) == want;
    if (!known) return badArgument("an advert state (none, loading, loaded, shown or failed)", want);
    AdService* ads = play.engine.services().ads.get();
    if (!ads) return Failure{"an advert service", "none"};
    std::string state = adStateName(kind == "banner" ? ads->bannerState() : ads->interstitialState());
    if (state == want) return std::nullopt;
    return Failure{kind + " " + want, kind + " " + state};
}

// The scripted adverts' counters, one row each.
struct AdvertCounter {
    std::string_view name;
    // A pointer to member names the counter without needing a ScriptedAds object; expectAdverts
    // applies it to the live one with ->*.
    int ScriptedAds::*count;
};
constexpr AdvertCounter kAdvertCounters[] = {
    {"initialised", &ScriptedAds::initializations},        {"banners", &ScriptedAds::bannersCreated},
    {"banner-loads", &ScriptedAds::bannerLoads},           {"interstitial-loads", &ScriptedAds::interstitialLoads},
    {"interstitials-shown", &ScriptedAds::interstitialsShown},
};

Outcome expectAdverts(ScenarioPlay& play, const CommandArgs& args) {
    const AdvertCounter* counter = nullptr;
    std::string names;
    // The loop runs on after a match so that names is complete for the bad-argument message.
    for (const AdvertCounter& c : kAdvertCounters) {
        names += (names.empty() ? "" : ", ") + std::string(c.name);
        if (c.name == args.text(0)) counter = &c;
    }
    if (!counter) return badArgument("an advert counter (" + names + ")", args.text(0));
    auto want = numberArg(args.text(1));
    if (!want) return badArgument("a count", args.text(1));
    auto* ads = dynamic_cast<ScriptedAds*>(play.engine.services().ads.get());
    if (!ads) return Failure{"scripted adverts", "no advert service (--no-ads)"};
    int found = ads->*(counter->count);
    // The int is converted to double for the comparison, which is exact, so no narrowing is needed
    // here as it is for floats.
    if (found == *want) return std::nullopt;
    return Failure{args.text(0) + " " + args.text(1), args.text(0) + " " + numberText(found)};
}

Outcome expectOpened(ScenarioPlay& play, const CommandArgs& args) {
    auto* system = dynamic_cast<RecordedSystem*>(play.engine.services().system.get());
    if (!system) return Failure{"a recorded system service", "none"};
    for (const std::string& opened : system->opened)
        if (opened == args.text(0)) return std::nullopt;
    return Failure{inQuotes(args.text(0)) + " opened", recent(system->opened, "nothing opened")};
}

Outcome expectLocale(ScenarioPlay& play, const CommandArgs& args) {
    auto* speech = dynamic_cast<RecordedSpeech*>(play.engine.services().speech.get());
    if (!speech) return Failure{"a recorded speech service", "none"};
    if (speech->locale == args.text(0)) return std::nullopt;
    // An empty locale is taken to mean that speech was not started, and is worded that way instead
    // of being shown as empty quotes.
    return Failure{"speech started in " + inQuotes(args.text(0)),
                   speech->locale.empty() ? "speech not started" : inQuotes(speech->locale)};
}

Outcome expectSelected(ScenarioPlay& play, const CommandArgs& args) {
    EventSystem* events = play.engine.eventSystem();
    // Having no event system counts as having nothing selected, so "expect selected none" holds in
    // that case too.
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    std::string found = selected ? selected->path() : "none";
    if (args.text(0) == "none") {
        if (!selected) return std::nullopt;
        return Failure{"nothing selected", found};
    }
    GameObject* object = nullptr;
    // The path is resolved even when nothing is selected, so a wrong path is reported as such and
    // not as a missing selection.
    if (Outcome missing = objectAt(play, args.text(0), object)) return missing;
    // isWithin is used instead of comparing pointers, so a selection inside the named object
    // satisfies the check as well.
    if (selected && selected->isWithin(*object)) return std::nullopt;
    return Failure{"selected " + args.text(0), found};
}

Outcome expectQuit(ScenarioPlay& play, const CommandArgs& args) {
    auto want = boolArg(args.text(0));
    if (!want) return badArgument("true or false", args.text(0));
    bool asked = play.engine.quitRequested();
    if (asked == *want) return std::nullopt;
    return Failure{std::string("quit ") + boolText(*want), std::string("quit ") + boolText(asked)};
}

// A handler can be reached only through its row here. "expect field" has no upper limit because
// its value may spread over several words; the other rows fix their count exactly, which the
// handlers' indexing depends on.
constexpr ScenarioCommand kExpectations[] = {
    {"expect text", "PATH \"TEXT\"", 2, 2, true, expectText},
    {"expect active", "PATH true|false", 2, 2, true, expectActive},
    {"expect interactable", "PATH true|false", 2, 2, true, expectInteractable},
    {"expect pref", "KEY VALUE|none", 2, 2, true, expectPref},
    {"expect scene", "NAME", 1, 1, true, expectScene},
    {"expect timescale", "VALUE", 1, 1, true, expectTimescale},
    {"expect field", "PATH/Component.field VALUE", 2, kAnyArgs, true, expectField},
    {"expect log", "info|warning|error \"PART OF THE MESSAGE\"", 2, 2, true, expectLog},
    {"expect spoken", "\"TEXT\"", 1, 1, true, expectSpoken},
    {"expect sound", "CLIP", 1, 1, true, expectSound},
    {"expect advert", "banner|interstitial shown|loaded|none", 2, 2, true, expectAdvert},
    {"expect adverts", "COUNTER N", 2, 2, true, expectAdverts},
    {"expect opened", "\"ADDRESS\"", 1, 1, true, expectOpened},
    {"expect locale", "\"LOCALE\"", 1, 1, true, expectLocale},
    {"expect selected", "PATH|none", 1, 1, true, expectSelected},
    {"expect quit", "true|false", 1, 1, true, expectQuit},
};

}  // namespace

// The array has static storage, so the returned span stays valid for the whole run.
std::span<const ScenarioCommand> expectCommands() { return kExpectations; }

}  // namespace tiga
