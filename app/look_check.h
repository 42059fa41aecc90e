// How a scene looks to a child: texts that stand out too little from what is drawn under them, buttons
// too small for a finger, and sizes that make a picture or a text vanish. `tiga check` gives what may be
// meant as warnings, and what leaves a part of the scene unseen as problems.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/diagnostic.h"
#include "platform/math.h"
#include "platform/sdl/picture_colour.h"

namespace tiga {

class Engine;
class GameObject;

// The relative luminance of an sRGB colour, 0 for black to 1 for white; alpha is not looked at.
double relativeLuminance(Color c);
// (L1 + 0.05) / (L2 + 0.05), the lighter colour's luminance on top: 1 to 21, in either order.
double contrastRatio(Color a, Color b);

// Pictures' colours, each file decoded once.
class PictureColours {
public:
    // Null for a file that will not load, with the decoder's reason in `why` when asked for.
    const PictureColour* of(const std::filesystem::path& file, std::string* why = nullptr);

private:
    struct Read {
        std::optional<PictureColour> colour;
        std::string why;
    };
    std::map<std::string, Read> byFile_;
};

// "scenes/NAME.json:LINE:COLUMN: error: OBJECT: ...", in drawing order; a finding about a field has the
// place where the scene file writes it, when it does.
struct SceneLooks {
    std::vector<Diagnostic> problems;
    std::vector<Diagnostic> warnings;
};

class LookCheck {
public:
    explicit LookCheck(Engine& engine) : engine_(engine) {}

    // The texts, buttons and pictures of the built scene NAME that look wrong, hidden objects included.
    // Lines that the scene's base gives as well are left to the base. Lays out `root` as a frame would
    // before drawing; runs nothing of it.
    SceneLooks checkScene(const std::string& name, GameObject& root);
    // The pictures read so far, for whoever decodes one too.
    PictureColours& pictures() { return pictures_; }

    struct Finding {
        bool problem = false;  // or a warning
        std::string text;      // "OBJECT: what looks wrong"
        std::string object;    // the object's path, for a finding about one of its fields
        std::string field;     // "Text.fontSize", or an object's own "rect"
        // By hand: the browser build's standard library has no three-way comparison of strings.
        friend bool operator<(const Finding& a, const Finding& b) {
            return std::tie(a.problem, a.text, a.object, a.field) < std::tie(b.problem, b.text, b.object, b.field);
        }
        friend bool operator==(const Finding&, const Finding&) = default;
    };

private:
    // In drawing order.
    std::vector<Finding> findings(GameObject& root);
    // What the scene NAME gives on its own, building it the first time it is asked for.
    const std::set<Finding>& findingsOf(const std::string& name);
    // The scene that NAME extends, or nothing.
    std::string baseOf(const std::string& name) const;

    Engine& engine_;
    PictureColours pictures_;
    std::map<std::string, std::set<Finding>> found_;  // by scene name
};

}  // namespace tiga
