// Cycles the colour of a world text, a world picture or an image widget through a list, blending
// towards each colour in turn.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/type_info.h"

namespace tiga {

class ZuvoAnimateColors : public Component {
    TIGA_COMPONENT(ZuvoAnimateColors)
public:
    // ---- settings
    std::vector<Color> colorList;  // at least one colour
    float changeTime = 1;          // seconds each colour stays the target; 0 or less: it never changes
    float changeSpeed = 1;         // the fraction of the difference removed per second of game time
    bool isPaused = false;         // holds the start colour, advancing nothing
    bool isLooping = true;         // after the last colour, the first again
    bool randomColor = false;      // the start colour is drawn at random

    // ---- state
    int colorIndex = 0;           // the colour blended towards
    float changeTimeCount = 0;    // game seconds left until the next target

    // Paints the start colour at once.
    void SetColor();
    void Pause(bool pauseState);

    void Start() override;
    void Update() override;
    static void describe(TypeBuilder<ZuvoAnimateColors>& t);

private:
    // False, after one warning, when there is nothing to cycle.
    bool hasColors();
    void countDown();
    void nextTarget();
    void blendTowardsTarget();
    template <class Fn>
    void forEachTarget(Fn paint);

    bool warned_ = false;
};

}  // namespace tiga
