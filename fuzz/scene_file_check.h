// The scene loader as the game runs it: the input is the scene "input" of a copy of fuzz/scene_folder,
// whose bases it may extend, built with every game's types, its faults logged, and started when it builds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/game_types.h"
#include "fuzz/fuzz_support.h"
#include "platform/diagnostic.h"
#include "platform/engine.h"
#include "platform/scene_file.h"

#ifndef TIGA_FUZZ_DIR
#error "TIGA_FUZZ_DIR names the fuzz/ folder"
#endif

namespace tiga::fuzz {

namespace scene_file {

inline const char* const kInput = "scenes/input.json";

// The copy, so that the input can sit among the bases as a scene file of its own. The game's types are
// made known once, before the first scene.
inline const std::filesystem::path& folder() {
    static const std::filesystem::path copy = [] {
        registerGameTypes();
        std::filesystem::path to = scratchFolder() / "scene_folder";
        std::filesystem::copy(TIGA_FUZZ_DIR "/scene_folder", to, std::filesystem::copy_options::recursive);
        // There before an engine indexes the folder; each input then replaces its bytes.
        writeFile(to / kInput, "{}");
        return to;
    }();
    return copy;
}

// Letters of line `line` (from 1) of `text`, as placeOfOffset counts columns; -1 past its end.
inline int lettersOfLine(std::string_view text, int line) {
    size_t start = 0;
    for (int n = 1; n < line; ++n) {
        size_t next = text.find('\n', start);
        if (next == std::string_view::npos) return -1;
        start = next + 1;
    }
    std::string_view rest = text.substr(start);
    rest = rest.substr(0, rest.find('\n'));
    int letters = 0;
    for (unsigned char c : rest) letters += (c & 0xC0) != 0x80;
    return letters;
}

// Every line in the compilers' form about a scene file; one about the input points into it.
inline void checkLines(Outcome& o, const std::vector<std::string>& errors, std::string_view text) {
    for (const std::string& line : errors) {
        o.rule(oneLine(line), "a scene error is one line");
        Diagnostic d = parseDiagnostic(line);
        o.rule(d.file.rfind("scenes/", 0) == 0 && !d.text.empty(), "a scene error names a scene file and says something");
        if (d.file != kInput || d.place.line == 0) continue;
        int letters = lettersOfLine(text, d.place.line);
        o.rule(letters >= 0 && d.place.column <= letters + 1, "a scene error's place is in the file");
    }
}

}  // namespace scene_file

inline Outcome checkSceneFile(std::string_view text) {
    using namespace scene_file;
    Outcome o;
    if (!o.rule(writeFile(folder() / kInput, text), "the input is written")) return o;

    Engine engine(EngineConfig{folder(), {}});
    SceneBuildResult built = engine.prepareScene("input");
    o.rule(built.root || !built.errors.empty(), "a refused scene says why");
    checkLines(o, built.errors, text);
    // What the first build left in the resources must not change what a second one finds.
    SceneBuildResult again = engine.prepareScene("input");
    o.rule(static_cast<bool>(again.root) == static_cast<bool>(built.root) && again.errors == built.errors,
           "a scene builds the same twice");

    // Engine::loadSceneNow, with its two halves apart to look at what was built in between.
    for (const std::string& e : built.errors) engine.log().Error(e);
    if (built.root) {
        engine.startScene("input", std::move(built.root));
        // A frame to start it, then time enough for its first waits and clips to run out.
        for (float seconds : {1.0f / 60, 0.5f, 2.0f}) engine.frame(seconds);
    } else {
        engine.log().Error("scene \"input\" was not loaded");
    }
    for (const LogEntry& e : engine.log().entries()) o.messages.push_back(e.message);
    return o;
}

}  // namespace tiga::fuzz
