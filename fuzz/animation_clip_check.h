// The animation clip reader: a clip, or why not in one line; a clip it takes keeps the rules that playing
// relies on.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/animation_clip.h"

namespace tiga::fuzz {

namespace animation_clip {

// Parses a text as an animation clip and tests the result against a list of rules, gathering the
// findings in an Outcome. The entry check first wants either a clip or an error, then goes through
// the clip's curves and events; each curve's number of values is held against the range for its
// property. Outcome keeps only the first broken rule, so the order of the checks decides which one
// is reported.
struct Width {
    int least, most;
};

inline Width widthOf(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position: return {2, 2};
        case AnimatedProperty::Scale: return {2, 3};
        case AnimatedProperty::Rotation: return {1, 1};
        case AnimatedProperty::Color: return {4, 4};
        case AnimatedProperty::Alpha: return {1, 1};
        case AnimatedProperty::FillAmount: return {1, 1};
        case AnimatedProperty::Size: return {2, 2};
    }
    // A property with no case above gets {0, 0}, so a curve with one value or more breaks the
    // width rule.
    return {0, 0};
}

inline void checkCurve(Outcome& o, const AnimationCurve& curve, float length) {
    Width width = widthOf(curve.property);
    o.rule(curve.width >= width.least && curve.width <= width.most, "a curve has as many values as its property");
    // The front and back keys read below need at least one key, so an empty curve ends here; other
    // broken rules are noted and the check goes on.
    if (!o.rule(!curve.keys.empty(), "a curve has a key")) return;
    for (size_t i = 0; i < curve.keys.size(); ++i) {
        const AnimationKey& key = curve.keys[i];
        o.rule(std::isfinite(key.time), "a key's time is a number");
        o.rule(i == 0 || key.time > curve.keys[i - 1].time, "keys go in increasing time");
        for (int v = 0; v < curve.width; ++v) o.rule(std::isfinite(key.values[static_cast<size_t>(v)]), "a key's values are numbers");
    }
    // Before, on, between and after the keys, a curve gives numbers a picture can be drawn with.
    float first = curve.keys.front().time, last = curve.keys.back().time;
    // Keys from 1 to 3 in a clip of length 4 are sampled at 0, 1, 2, 3, 4, 0 and 4. With a single
    // key, first, middle and last fall on the same time.
    for (float t : {first - 1, first, first + (last - first) / 2, last, last + 1, 0.0f, length}) {
        std::array<float, 4> values = curve.evaluate(t);
        for (int v = 0; v < curve.width; ++v) o.rule(std::isfinite(values[static_cast<size_t>(v)]), "a curve's value is a number");
    }
}

}  // namespace animation_clip

inline Outcome checkAnimationClip(std::string_view text) {
    Outcome o;
    std::string error;
    auto clip = parseAnimationClip(std::string(text), "fuzz", "animations/fuzz", error);
    if (!error.empty()) o.messages.push_back(error);
    // Breaks in both bad cases: a clip together with an error text, and no clip with no error.
    o.rule(static_cast<bool>(clip) == error.empty(), "a clip, or why not");
    o.rule(oneLine(error), "a clip's fault is one line");
    if (!clip) return o;
    o.rule(std::isfinite(clip->length) && clip->length >= 0, "a clip's length is a number, 0 or more");
    for (const AnimationCurve& curve : clip->curves) animation_clip::checkCurve(o, curve, clip->length);
    for (size_t i = 0; i < clip->events.size(); ++i) {
        const AnimationEvent& event = clip->events[i];
        o.rule(event.time >= 0 && event.time <= clip->length && !event.call.empty(), "an event calls something within the clip");
        // Equal times pass here, unlike a curve's keys: two events at 0.5 are in order, two keys
        // at 0.5 are not.
        o.rule(i == 0 || event.time >= clip->events[i - 1].time, "events go in time order");
    }
    return o;
}

}  // namespace tiga::fuzz
