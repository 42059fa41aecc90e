// Colour cycling: a start colour, then a target that moves on every `changeTime` seconds of game time.
#include "quiz/zuvo_animate_colors.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

void ZuvoAnimateColors::describe(TypeBuilder<ZuvoAnimateColors>& t) {
    using C = ZuvoAnimateColors;
    t.field("colorList", &C::colorList).field("changeTime", &C::changeTime).field("changeSpeed", &C::changeSpeed);
    t.field("isPaused", &C::isPaused).field("isLooping", &C::isLooping).field("randomColor", &C::randomColor);
    t.state("colorIndex", &C::colorIndex).state("changeTimeCount", &C::changeTimeCount);
    t.op("SetColor", &C::SetColor).op("Pause", &C::Pause);
}

// Start runs in the frame the object is first active, right before its first Update.
void ZuvoAnimateColors::Start() { SetColor(); }

void ZuvoAnimateColors::SetColor() {
    if (!hasColors()) return;
    int n = static_cast<int>(colorList.size());
    Color start = colorList[randomColor ? engine().random().Range(0, n) : 0];
    forEachTarget([start](Color& c) { c = start; });
}

void ZuvoAnimateColors::Pause(bool pauseState) { isPaused = pauseState; }

void ZuvoAnimateColors::Update() {
    if (!hasColors()) return;
    if (isPaused) return SetColor();
    if (changeTime > 0) countDown();
    blendTowardsTarget();
}

bool ZuvoAnimateColors::hasColors() {
    if (!colorList.empty()) return true;
    if (!warned_) {
        warned_ = true;
        engine().log().Warning("ZuvoAnimateColors on " + gameObject().path() + ": colorList is empty; nothing to cycle");
    }
    return false;
}

// The count is tested once a frame: the first frame finds it at 0 and moves the target at once.
void ZuvoAnimateColors::countDown() {
    if (changeTimeCount > 0) {
        changeTimeCount -= engine().time().deltaTime;
        return;
    }
    changeTimeCount = changeTime;
    nextTarget();
}

void ZuvoAnimateColors::nextTarget() {
    int last = static_cast<int>(colorList.size()) - 1;
    if (colorIndex < last)
        ++colorIndex;
    else if (isLooping)
        colorIndex = 0;
}

void ZuvoAnimateColors::blendTowardsTarget() {
    // An index set from outside, or a list shortened since, blends towards the nearest colour there is.
    int last = static_cast<int>(colorList.size()) - 1;
    Color target = colorList[std::clamp(colorIndex, 0, last)];
    float t = clamp01(changeSpeed * engine().time().deltaTime);
    forEachTarget([&](Color& c) {
        c = {lerp(c.r, target.r, t), lerp(c.g, target.g, t), lerp(c.b, target.b, t), lerp(c.a, target.a, t)};
    });
}

template <class Fn>
void ZuvoAnimateColors::forEachTarget(Fn paint) {
    if (auto* text = gameObject().GetComponent<TextMesh>()) paint(text->color);
    if (auto* picture = gameObject().GetComponent<SpriteRenderer>()) paint(picture->color);
    if (auto* image = gameObject().GetComponent<Image>()) paint(image->color);
}

}  // namespace tiga
