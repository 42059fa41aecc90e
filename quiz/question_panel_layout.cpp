// Laying the question's text out beside its picture.
#include "quiz/question_panel_layout.h"

#include "platform/game_object.h"

namespace tiga {

void placeTextBesidePicture(GameObject& text, const RectTransform& sceneRect, const GameObject* picture) {
    text.rect = sceneRect;
    if (!picture || !picture->activeSelf() || picture->parent() != text.parent()) return;
    Rect words = text.localRect();
    Rect frame = picture->localRect();
    if (frame.max.y <= words.min.y || frame.min.y >= words.max.y) return;  // above or below: nothing to share
    float middle = words.center().x;
    if (frame.max.x <= middle) {
        float covered = frame.max.x + kTextPictureGap - words.min.x;
        if (covered > 0) text.rect.setOffsetMin(text.rect.offsetMin() + Vec2{covered, 0});
    } else if (frame.min.x >= middle) {
        float covered = words.max.x - (frame.min.x - kTextPictureGap);
        if (covered > 0) text.rect.setOffsetMax(text.rect.offsetMax() - Vec2{covered, 0});
    }  // a picture across the text's middle is the scene's choice: a caption laid over it
}

}  // namespace tiga
