// Animation clips: a length, curves of properties over time, and events that call operations by name.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value_type.h"

namespace tiga {

// What a curve drives on its target object.
enum class AnimatedProperty {
    Position,    // anchoredPosition: x, y
    Scale,       // x, y, and z when the curve has three values
    Rotation,    // degrees about z
    Color,       // r, g, b, a of every Image, Text, TextMesh and SpriteRenderer on the target
    Alpha,       // only the alpha of those
    FillAmount,  // Image
    Size,        // sizeDelta: width, height
};

// "position", "fillAmount"... as clip files write them.
std::string_view animatedPropertyName(AnimatedProperty property);

struct AnimationKey {
    float time = 0;
    std::array<float, 4> values{};
};

struct AnimationCurve {
    std::string path;  // a child path below the animated object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    int width = 2;                   // values per key
    std::vector<AnimationKey> keys;  // at least one, in increasing time

    // The values at `time`: linear between keys, held flat before the first and after the last.
    std::array<float, 4> evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string call;  // an operation of a component on the animated object
    Json arg;          // null: the operation gets no argument
};

struct AnimationClip {
    std::string name;  // the file name without its extension
    std::string path;  // under the content folder: "animations/answer_show"
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // in time order
};

// Reads a clip from the text of a clip file; null with `error` set when it is not a good clip.
std::shared_ptr<const AnimationClip> parseAnimationClip(const std::string& text, const std::string& name,
                                                        const std::string& path, std::string& error);

// Reads a clip file; null with `error` set when the file is not a good clip.
std::shared_ptr<const AnimationClip> loadAnimationClip(const std::filesystem::path& file, const std::string& path,
                                                       std::string& error);

}  // namespace tiga
