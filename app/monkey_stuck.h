// The stuck watch: a screen that offers nothing to press while nothing runs that could change it.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace tiga {

class Component;
class Engine;

class StuckWatch {
public:
    static constexpr double kLimit = 30;  // game seconds

    // Looks at the screen at `now` (game seconds since the monkey began); true once it has offered
    // nothing to press, with nothing running, for kLimit.
    bool look(Engine& engine, double now);
    // A new engine or a new start: what was seen before says nothing about it.
    void reset();
    // Since when the screen has been idle; nothing while it is lively.
    std::optional<double> idleSince() const { return idleSince_; }

private:
    // A routine, a transition (an animation that does not loop), an advert on screen, or a game's clock
    // (a `timeLeft` that moved since the last look).
    bool running(Engine& engine);
    bool clockMoved(Engine& engine);

    std::optional<double> idleSince_;
    std::vector<std::pair<Ref<Component>, float>> clocks_;
};

}  // namespace tiga
