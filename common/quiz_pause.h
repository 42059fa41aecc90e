// The quiz scenes' pause: stops game time (at start too, unless told not to) and gives it back.
#pragma once

#include "platform/object_ref_type.h"
#include "platform/type_info.h"

namespace tiga {

class ZuvoPause : public Component {
    TIGA_COMPONENT(ZuvoPause)
public:
    float prevTimeScale = 1;  // state: what the last pause stopped
    bool pauseOnStart = true;

    void Pause();
    void Resume();
    void Start() override;
    static void describe(TypeBuilder<ZuvoPause>& t);
};

}  // namespace tiga
