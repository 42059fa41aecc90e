// A menu's display of one stored high score: the one of "CS_GameVertical".
#pragma once

#include "platform/object_ref_type.h"
#include "platform/type_info.h"
#include "platform/widgets.h"

namespace tiga {

class HighScore : public Component {
    TIGA_COMPONENT(HighScore)
public:
    Ref<Text> hs;  // state: the text of the object named "HighScore"

    void Start() override;
    static void describe(TypeBuilder<HighScore>& t) { t.state("hs", &HighScore::hs); }

    static constexpr const char* shownKey = "CS_GameVerticalHighScore";
};

}  // namespace tiga
