// Animation clips: a length, curves of properties over time, and events that call operations by name.
#pragma once

#include <string>
#include <vector>

#include <filesystem>
#include <memory>

#include "platform/value_type.h"

namespace tiga {

struct AnimationClip {
    std::string name;  // the file name without its extension
    std::string path;  // under the content folder: "animations/answer_show"
    float length = 0;
    bool loop = false;
};

}  // namespace tiga

namespace tiga {

// Reads a clip file; null with `error` set when the file is not a good clip.
std::shared_ptr<const AnimationClip> loadAnimationClip(const std::filesystem::path& file, const std::string& path,
                                                       std::string& error);

}  // namespace tiga
