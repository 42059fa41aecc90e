// Reading animation clip files.
#include "platform/animation_clip.h"

#include <fstream>
#include <sstream>

namespace tiga {

std::shared_ptr<const AnimationClip> loadAnimationClip(const std::filesystem::path& file, const std::string& path,
                                                       std::string& error) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = file.stem().string();
    clip->path = path;
    clip->length = json.value("length", 0.0f);
    return clip;
}

}  // namespace tiga
