// A question's media: the picture shown overhanging its frame and eased back once answered, the picture
// opened large, the last text read aloud again, and sharing.
#include "common/scene_steps.h"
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

void ZuvoGameController::ShowLargerImage() {
    if (!largerImageCanvas) return;
    GameObject& screen = *largerImageCanvas;
    screen.SetActive(true);
    const Question* q = question();
    if (!q || !q->image) return;  // the screen shows what it showed last
    setShown(screen.child("Video"), false);
    GameObject* picture = screen.child("Image");
    setShown(picture, true);
    if (Image* image = picture ? picture->GetComponent<Image>() : nullptr) image->sprite = q->image;
}

void ZuvoGameController::pronounce() { speak(engine(), soundPronounceText); }

void ZuvoGameController::shareScreenShot() { CROneStepSharing(); }

// Nothing is captured, kept or sent: sharing waits for the frame to be drawn, and that is all.
Routine ZuvoGameController::CROneStepSharing() { co_await EndOfFrame{}; }

}  // namespace tiga
