// How a level button tells a child where they stand: a padlock while it is locked, and once it is
// usable, the best score stored for its level ("New" when it has none yet).
#pragma once

#include <string>

#include "platform/object_ref_type.h"
#include "platform/type_info.h"
#include "platform/widgets.h"

namespace tiga {

class LevelBadge : public Component {
    TIGA_COMPONENT(LevelBadge)
public:
    // ---- settings
    Ref<GameObject> lock;  // shown while the button is not usable
    Ref<Text> best;        // the stored score
    Ref<GameObject> bestBadge;  // what shows it while the button is usable; none: the text's own object
    std::string bestPrefix = "Best ";
    std::string noScore = "New";

    void Start() override;
    void Update() override;
    static void describe(TypeBuilder<LevelBadge>& t);

private:
    void show(bool usable);
    bool shownUsable_ = false;
    bool shownOnce_ = false;
};

}  // namespace tiga
