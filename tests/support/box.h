// A child rectangle placed by its lower-left corner in its parent's lower-left corner: the plainest way
// for a test to put something at a known place on the canvas.
#pragma once

#include <string>

#include "platform/game_object.h"

namespace tiga {

inline GameObject& box(GameObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    GameObject& o = parent.AddChild(name);
    o.rect.anchorMin = o.rect.anchorMax = o.rect.pivot = {0, 0};
    o.rect.anchoredPosition = at;
    o.rect.sizeDelta = size;
    return o;
}

}  // namespace tiga
