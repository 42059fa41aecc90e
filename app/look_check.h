// How a scene looks to a child: texts that stand out too little from what is drawn under them, and
// buttons too small for a finger. `tiga check` gives these as warnings, since a scene may be meant so.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/picture_colour.h"

namespace tiga {

class Engine;
class GameObject;

// The relative luminance of an sRGB colour, 0 for black to 1 for white; alpha is not looked at.
double relativeLuminance(Color c);
// (L1 + 0.05) / (L2 + 0.05), the lighter colour's luminance on top: 1 to 21, in either order.
double contrastRatio(Color a, Color b);

// Pictures' colours, each file read once.
class PictureColours {
public:
    // Null for a file that will not load.
    const PictureColour* of(const std::filesystem::path& file);

private:
    std::map<std::string, std::optional<PictureColour>> byFile_;
};

class LookCheck {
public:
    explicit LookCheck(Engine& engine) : engine_(engine) {}

    // One line per text or button of the built scene NAME that looks wrong ("scenes/NAME.json: OBJECT:
    // ..."), hidden objects included. Lines that the scene's base gives as well are left to the base.
    // Lays out `root` as a frame would before drawing; runs nothing of it.
    std::vector<std::string> checkScene(const std::string& name, GameObject& root);

private:
    // "OBJECT: what looks wrong", in drawing order.
    std::vector<std::string> findings(GameObject& root);
    // What the scene NAME gives on its own, building it the first time it is asked for.
    const std::set<std::string>& findingsOf(const std::string& name);
    // The scene that NAME extends, or nothing.
    std::string baseOf(const std::string& name) const;

    Engine& engine_;
    PictureColours pictures_;
    std::map<std::string, std::set<std::string>> found_;  // by scene name
};

}  // namespace tiga
