// One participant of a quiz match: name, panel widgets, shown and true score, lives.
#pragma once

#include <string>

#include "platform/object_ref_type.h"
#include "platform/widgets.h"

namespace tiga {

struct Player {
    std::string name = "Player 1";
    Ref<GameObject> nameText;  // its Text shows the name
    float score = 0;           // as shown: counts up towards scoreCount; -1 for a player not taking part
    float scoreCount = 0;      // the true score
    Ref<GameObject> scoreText;
    float lives = 3;
    Ref<Image> livesBar;  // only a player with a lives bar can lose the game
    Color color{0, 0, 0, 0};

    static constexpr std::string_view recordName = "Player";
    static void describe(RecordBuilder<Player>& b) {
        b.field("name", &Player::name).field("nameText", &Player::nameText);
        b.field("score", &Player::score).field("scoreCount", &Player::scoreCount).field("scoreText", &Player::scoreText);
        b.field("lives", &Player::lives).field("livesBar", &Player::livesBar).field("color", &Player::color);
    }
};

}  // namespace tiga
