// Input state between backends and scripts.
#include "platform/input.h"

namespace tiga {

float Input::GetAxis(const std::string& name) const {
    // Motion recorded this frame wins over a value set with setAxis under the same name; a name
    // found in neither reads 0.
    if (auto m = motion_.find(name); m != motion_.end()) return m->second;
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(const std::string& name, float value) { axes_[name] = value; }

void Input::pressButton(const std::string& name) {
    // insert reports true only for a name not held yet, so repeated presses while held don't raise
    // the down flag again.
    if (held_.insert(name).second) down_.insert(name);
}

void Input::releaseButton(const std::string& name) {
    held_.erase(name);
    up_.insert(name);
}

void Input::pointerPress(Vec2 at) {
    pointerMove(at);
    pointerHeld_ = true;
    pointerDown_ = true;
    pressAt_ = at;
}

void Input::pointerRelease(Vec2 at) {
    pointerMove(at);
    pointerHeld_ = false;
    pointerUp_ = true;
}

void Input::pointerMove(Vec2 to) {
    // A move from x 100 to 130 gives 3. An unchanged coordinate writes nothing, so a press where
    // the pointer already rests keeps the motion recorded earlier in the frame.
    if (to.x != pointer_.x) motion_["Mouse X"] = (to.x - pointer_.x) / 10.0f;
    if (to.y != pointer_.y) motion_["Mouse Y"] = (to.y - pointer_.y) / 10.0f;
    pointer_ = to;
}

void Input::endFrame() {
    down_.clear();
    up_.clear();
    motion_.clear();
    pointerDown_ = pointerUp_ = false;
}

}  // namespace tiga
