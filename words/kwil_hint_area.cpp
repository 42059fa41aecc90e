// The hint area of the word board: the picture hint above the text hint, the tiles below them. An entry
// without a picture leaves no empty box: the text hint and the tiles rise to stand in the middle of the
// room the three take together, and go back to their places in the scene for an entry with a picture.
#include "common/scene_steps.h"
#include "platform/game_object.h"
#include "platform/widgets.h"
#include "words/kwil_game_controller.h"

namespace tiga {

namespace {

// The object that carries `object` under `parent`: itself, or its ancestor that is a child of
// `parent`; none when `object` does not lie under `parent`.
GameObject* carrierUnder(GameObject* object, const GameObject* parent) {
    for (GameObject* o = object; o; o = o->parent())
        if (o->parent() == parent) return o;
    return nullptr;
}

void placeAt(GameObject* object, Vec2 home, float raise) {
    if (object) object->rect.anchoredPosition = {home.x, home.y + raise};
}

}  // namespace

// Needs the picture hint and the text hint side by side under one parent, the text hint lower; the
// tiles rise with them when their grid lies under that parent too (in a panel, say). Otherwise nothing
// moves.
void KwilGameController::findHintArea() {
    hintRaise = 0;
    GameObject* picture = objectOf(imageHintObject.get());
    GameObject* text = objectOf(textHintObject.get());
    if (!picture || !text || picture->parent() != text->parent()) return;
    float textTop = text->localRect().max.y, pictureTop = picture->localRect().max.y;
    if (pictureTop <= textTop) return;
    hintRaise = (pictureTop - textTop) / 2;
    textHintHome = text->rect.anchoredPosition;
    tilesBlock = lettersGrid ? carrierUnder(&lettersGrid->gameObject(), picture->parent()) : nullptr;
    if (tilesBlock) tilesBlockHome = tilesBlock->rect.anchoredPosition;
}

void KwilGameController::placeHintArea(bool withPicture) {
    if (hintRaise <= 0) return;
    float raise = withPicture ? 0 : hintRaise;
    placeAt(objectOf(textHintObject.get()), textHintHome, raise);
    placeAt(tilesBlock.get(), tilesBlockHome, raise);
}

}  // namespace tiga
