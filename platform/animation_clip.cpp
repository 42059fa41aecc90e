// Reading animation clip files and evaluating their curves.
#include "platform/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/file_reads.h"
#include "platform/scene_file.h"

namespace tiga {

namespace {

// Builds an animation clip from JSON text and works out a curve's values at a given time. A clip
// file is checked for size, read and parsed, and then a ClipReader walks the JSON from the clip
// down to its curves, keys and events, filling the clip as it goes. The first fault ends the walk
// with a message that names its place, and the half-filled clip is dropped. Evaluation does no
// checks of its own on the keys: it relies on the increasing times and the single width per curve
// that the reader enforces.
struct PropertyInfo {
    AnimatedProperty property;
    std::string_view name;
    int minWidth, maxWidth;
    std::string_view values;  // what a key holds after its time, for messages
};

// The one list of what a curve can animate: lookup, width checks and the choices named in messages
// all come from it. Widths count the values after a key's time, and evaluate returns four floats,
// so no maxWidth may go above 4.
constexpr PropertyInfo propertyTable[] = {
    {AnimatedProperty::Position, "position", 2, 2, "x, y"},
    {AnimatedProperty::Scale, "scale", 2, 3, "x, y (and z)"},
    {AnimatedProperty::Rotation, "rotation", 1, 1, "degrees"},
    {AnimatedProperty::Color, "color", 4, 4, "r, g, b, a"},
    {AnimatedProperty::Alpha, "alpha", 1, 1, "alpha"},
    {AnimatedProperty::FillAmount, "fillAmount", 1, 1, "amount"},
    {AnimatedProperty::Size, "size", 2, 2, "width, height"},
};

// Null for a name not in the table; the match is exact, letter case included.
const PropertyInfo* findProperty(std::string_view name) {
    for (auto& p : propertyTable)
        if (p.name == name) return &p;
    return nullptr;
}

std::string propertyChoices() {
    std::string out;
    for (auto& p : propertyTable) out += std::string(out.empty() ? "" : ", ") + "\"" + std::string(p.name) + "\"";
    return out;
}

std::string quotedList(std::initializer_list<std::string_view> keys) {
    std::string out;
    for (auto k : keys) out += std::string(out.empty() ? "" : ", ") + "\"" + std::string(k) + "\"";
    return out;
}

// Reads a clip, stopping at the first fault; places are JSON paths like curves[1].keys[2].
class ClipReader {
public:
    // Keeps a reference and writes straight into the clip, so the clip must outlive the reader and
    // is only fit for use when read returns true.
    explicit ClipReader(AnimationClip& clip) : clip_(clip) {}
    bool read(const Json& json);
    std::string error;

private:
    // Returns false in every case, so that a check can record its message and leave with one
    // return statement. An empty place stands for the whole document and adds no prefix.
    bool fail(const std::string& where, const std::string& what) {
        error = where.empty() ? what : where + ": " + what;
        return false;
    }
    bool expected(const std::string& where, const std::string& what, const Json& found) {
        return fail(where, "expected " + what + ", found " + describeJson(found));
    }
    bool onlyKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed);
    bool readCurve(const Json& json, const std::string& where);
    bool readKey(const Json& json, const std::string& where, const PropertyInfo& info, AnimationCurve& curve);
    bool readEvent(const Json& json, const std::string& where);

    AnimationClip& clip_;
};

// Clip numbers stay within half a float's range, so that the span between two keys is a number too: a
// larger one would turn into an infinity that no curve can be drawn with.
constexpr double kLargestNumber = std::numeric_limits<float>::max() / 2;
const char* const kNumberRange = "a number from -1.7e38 to 1.7e38";

// The type is tested first, since asking a non-number for a double would throw. The size is
// compared as a double, before anything is narrowed to float.
bool inRange(const Json& json) { return json.is_number() && std::abs(json.get<double>()) <= kLargestNumber; }

// A key as a path shows it: its control characters escaped, so that the message stays one line.
std::string shownKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7F') {
            out += c;
            continue;
        }
        static const char hex[] = "0123456789abcdef";
        out += "\\u00";
        out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
        out += hex[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
}

// Refuses the first key outside the list, so a misspelt optional key such as "lop" is reported
// rather than silently ignored. At the top level the place is the key alone; deeper down it is
// joined on, as in curves[0].lop.
bool ClipReader::onlyKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed) {
    for (auto& [key, v] : object.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return fail(where + (where.empty() ? "" : ".") + shownKey(key), "unknown key; expected " + quotedList(allowed));
    return true;
}

bool ClipReader::read(const Json& json) {
    if (!json.is_object())
        return expected("", "an object with \"length\", \"loop\", \"curves\" and \"events\"", json);
    if (!onlyKeys(json, "", {"length", "loop", "curves", "events"})) return false;
    if (!json.contains("length")) return fail("length", "missing; expected the clip's length in seconds, 0 or more");
    const Json& length = json["length"];
    if (!inRange(length) || length.get<double>() < 0)
        return expected("length", "the clip's length in seconds, 0 or more", length);
    // Must be set before the events are read, because readEvent holds each event's time against
    // it. Curve keys are not held against it.
    clip_.length = length.get<float>();
    // Optional, like the curves and events below: when the key is absent the clip keeps what it
    // was made with.
    if (json.contains("loop")) {
        if (!json["loop"].is_boolean()) return expected("loop", "true or false", json["loop"]);
        clip_.loop = json["loop"].get<bool>();
    }
    if (json.contains("curves")) {
        const Json& curves = json["curves"];
        if (!curves.is_array()) return expected("curves", "a list of curves", curves);
        for (size_t i = 0; i < curves.size(); ++i)
            if (!readCurve(curves[i], "curves[" + std::to_string(i) + "]")) return false;
    }
    if (json.contains("events")) {
        const Json& events = json["events"];
        if (!events.is_array()) return expected("events", "a list of events", events);
        for (size_t i = 0; i < events.size(); ++i)
            if (!readEvent(events[i], "events[" + std::to_string(i) + "]")) return false;
        // The file may list events in any order; afterwards they run by time. The stable sort
        // keeps events of the same time in the order the file gives them.
        std::stable_sort(clip_.events.begin(), clip_.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return true;
}

bool ClipReader::readCurve(const Json& json, const std::string& where) {
    if (!json.is_object()) return expected(where, "a curve (an object with \"path\", \"property\" and \"keys\")", json);
    if (!onlyKeys(json, where, {"path", "property", "keys"})) return false;
    // Filled apart from the clip and added only after its last key has passed.
    AnimationCurve curve;
    if (json.contains("path")) {
        if (!json["path"].is_string()) return expected(where + ".path", "a child path like \"Panel/Icon\", or \"\"", json["path"]);
        curve.path = json["path"].get<std::string>();
    }
    if (!json.contains("property")) return fail(where + ".property", "missing; expected one of " + propertyChoices());
    const Json& property = json["property"];
    // A property that is not a string ends up as null as well, so one message serves both a wrong
    // type and an unknown name.
    const PropertyInfo* info = property.is_string() ? findProperty(property.get<std::string>()) : nullptr;
    if (!info) return expected(where + ".property", "one of " + propertyChoices(), property);
    curve.property = info->property;
    // A const object must not be indexed by a key it lacks, hence the contains test. A missing
    // list becomes a null value, which the array test below refuses; the reference keeps that
    // temporary alive to the end of the function.
    const Json& keys = json.contains("keys") ? json["keys"] : Json();
    if (!keys.is_array() || keys.empty())
        return expected(where + ".keys", "a list of at least one key [time, " + std::string(info->values) + "]", keys);
    for (size_t i = 0; i < keys.size(); ++i)
        if (!readKey(keys[i], where + ".keys[" + std::to_string(i) + "]", *info, curve)) return false;
    clip_.curves.push_back(std::move(curve));
    return true;
}

bool ClipReader::readKey(const Json& json, const std::string& where, const PropertyInfo& info, AnimationCurve& curve) {
    std::string shape = "[time, " + std::string(info.values) + "] for " + std::string(info.name);
    if (!json.is_array() || json.size() < 2) return expected(where, shape, json);
    // The first element is the time, so [0.5, 10, 20] has width 2, which suits a position but not
    // a color.
    int width = static_cast<int>(json.size()) - 1;
    if (width < info.minWidth || width > info.maxWidth) return expected(where, shape, json);
    // A scale curve may hold 2 or 3 values, but one curve keeps to one of them.
    if (!curve.keys.empty() && width != curve.width)
        return expected(where, std::to_string(curve.width) + " values after the time, as the curve's first key has", json);
    // Covers the time as well as the values, so the conversions to float below meet only numbers
    // that fit.
    for (size_t i = 0; i < json.size(); ++i)
        if (!inRange(json[i]))
            return expected(where + "[" + std::to_string(i) + "]", json[i].is_number() ? kNumberRange : "a number", json[i]);
    AnimationKey key;
    key.time = json[0].get<float>();
    for (int v = 0; v < width; ++v) key.values[v] = json[v + 1].get<float>();
    // Times are compared as the floats that are stored, so 0.1 and 0.1000000001 count as equal and
    // are refused. Evaluate divides by the gap between neighbouring keys, and two equal times
    // would make that zero. The first key has nothing to be compared with and may even be
    // negative.
    if (!curve.keys.empty() && key.time <= curve.keys.back().time)
        return fail(where, "time " + jsonText(floatJson(key.time)) + " is not after the previous key's " +
                               jsonText(floatJson(curve.keys.back().time)) + "; keys go in increasing time");
    // The first key settles the curve's width; for later keys this writes the same number again,
    // since a different one was refused above.
    curve.width = width;
    curve.keys.push_back(key);
    return true;
}

bool ClipReader::readEvent(const Json& json, const std::string& where) {
    if (!json.is_object()) return expected(where, "an event (an object with \"time\", \"call\" and maybe \"arg\")", json);
    if (!onlyKeys(json, where, {"time", "call", "arg"})) return false;
    AnimationEvent event;
    const Json& time = json.contains("time") ? json["time"] : Json();
    // The type test must stay first, as it also catches the null that stands in for a missing
    // time.
    if (!time.is_number() || time.get<double>() < 0 || time.get<double>() > clip_.length)
        return expected(where + ".time", "a time in seconds from 0 to the clip's length " + jsonText(floatJson(clip_.length)), time);
    event.time = time.get<float>();
    const Json& call = json.contains("call") ? json["call"] : Json();
    if (!call.is_string() || call.get<std::string>().empty())
        return expected(where + ".call", "the name of an operation of a component on the animated object", call);
    event.call = call.get<std::string>();
    // Taken as it stands, with no check on its type.
    if (json.contains("arg")) event.arg = json["arg"];
    clip_.events.push_back(std::move(event));
    return true;
}

}  // namespace

// Gives "?" for a value the table does not list. The view points at the table's own literals, so
// it stays valid for the whole run.
std::string_view animatedPropertyName(AnimatedProperty property) {
    for (auto& p : propertyTable)
        if (p.property == property) return p.name;
    return "?";
}

// Holds the first key's values before the curve and the last key's after it, and blends evenly in
// between. With keys 10 at time 0 and 30 at time 2, time 0.5 gives k = 0.25 and the value 15. A
// curve without keys gives four zeros.
std::array<float, 4> AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().values;
    if (time >= keys.back().time) return keys.back().values;
    // Finds the first key later than the time. The two returns above guarantee that such a key
    // exists and has one before it, so both neighbours can be used unchecked. A time exactly on a
    // middle key makes that key a, with k = 0.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *after;
    const AnimationKey& a = *(after - 1);
    float k = (time - a.time) / (b.time - a.time);
    std::array<float, 4> out{};
    // Slots past the curve's width stay 0 here.
    for (int i = 0; i < width; ++i) out[i] = lerp(a.values[i], b.values[i], k);
    return out;
}

// Null means failure, with the reason in error; on success error is left untouched, so the result
// is what to test. The name and path are only stored in the clip, and no file is opened.
std::shared_ptr<const AnimationClip> parseAnimationClip(const std::string& text, const std::string& name,
                                                        const std::string& path, std::string& error) {
    std::string parseError;
    Json json = parseJsonWithComments(text, parseError);
    if (!parseError.empty()) {
        error = parseError;
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->path = path;
    ClipReader reader(*clip);
    if (!reader.read(json)) {
        error = reader.error;
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const AnimationClip> loadAnimationClip(const std::filesystem::path& file, const std::string& path,
                                                       std::string& error) {
    // Asked before reading, so that an oversized file is turned away without being loaded into
    // memory.
    if (std::string tooLarge = jsonFileTooLarge(file); !tooLarge.empty()) {
        error = tooLarge;
        return nullptr;
    }
    const std::optional<std::string> text = readWholeFile(file);
    if (!text) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    // The clip is named by its file without the last extension: Blink.json gives "Blink".
    return parseAnimationClip(*text, file.stem().string(), path, error);
}

}  // namespace tiga
