// The question picture: shown overhanging its frame while a question is open, eased back once answered.
#include "platform/engine.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

Routine ZuvoGameController::RevealImage(float revealTime) {
    if (imageCloseupZoom <= 0 || !imageObject) co_return;
    while (revealTime > 0) {
        revealTime -= engine().time().deltaTime;
        co_await FixedTick{};
        if (!imageObject) co_return;
        float t = clamp01(engine().time().deltaTime * 10);
        RectTransform& rect = imageObject->rect;
        rect.setOffsetMin(rect.offsetMin() * (1 - t));
        rect.setOffsetMax(rect.offsetMax() * (1 - t));
    }
    if (!imageObject) co_return;
    imageObject->rect.setOffsetMin({0, 0});
    imageObject->rect.setOffsetMax({0, 0});
}

}  // namespace tiga
