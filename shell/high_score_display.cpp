// Showing the stored high score.
#include "shell/high_score_display.h"

#include "platform/engine.h"
#include "platform/number_text.h"

namespace tiga {

// Puts the stored score, or 0 when none is stored, into the menu's text, and does nothing without
// that text.
void HighScore::Start() {
    GameObject* object = engine().Find("HighScore");
    hs = object ? object->GetComponent<Text>() : nullptr;
    if (Text* text = hs.get()) text->text = numberText(engine().prefs().GetFloat(shownKey, 0));
}

}  // namespace tiga
