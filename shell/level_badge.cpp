// A level button's padlock and best score.
#include "shell/level_badge.h"

#include "common/high_score.h"
#include "common/scene_loader.h"
#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/number_text.h"

namespace tiga {

void LevelBadge::describe(TypeBuilder<LevelBadge>& t) {
    using B = LevelBadge;
    t.field("lock", &B::lock).field("best", &B::best).field("bestBadge", &B::bestBadge);
    t.field("bestPrefix", &B::bestPrefix).field("noScore", &B::noScore);
}

void LevelBadge::Start() {
    auto* loader = gameObject().GetComponent<SceneLoader>();
    if (Text* text = best.get()) {
        float stored = loader ? engine().prefs().GetFloat(highScoreKeyOf(loader->levelName), 0) : 0;
        text->text = stored > 0 ? bestPrefix + numberText(stored) : noScore;
    }
}

// Looked at every frame: the menu's level script unlocks in its own Start, in whatever order it runs.
void LevelBadge::Update() {
    auto* button = gameObject().GetComponent<Button>();
    bool usable = button && button->interactable;
    if (shownOnce_ && usable == shownUsable_) return;
    show(usable);
}

void LevelBadge::show(bool usable) {
    setShown(lock.get(), !usable);
    setShown(bestBadge ? bestBadge.get() : objectOf(best.get()), usable);
    shownUsable_ = usable;
    shownOnce_ = true;
}

}  // namespace tiga
