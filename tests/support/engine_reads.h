// What tests read back from a headless engine: the sounds it played and the problems it logged.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/recorders.h"

namespace tiga::test {

// How often "sounds/CLIP" was played.
inline int timesPlayed(Engine& engine, const std::string& clip) {
    int n = 0;
    for (auto& p : static_cast<RecordedSound&>(*engine.services().sound).played) n += p.clip == "sounds/" + clip;
    return n;
}

// The warnings and errors logged so far.
inline std::vector<std::string> loggedProblems(const Engine& engine) {
    std::vector<std::string> out;
    for (auto& e : const_cast<Engine&>(engine).log().entries())
        if (e.level != LogLevel::Info) out.push_back(e.message);
    return out;
}

}  // namespace tiga::test
