// The small steps the quiz repeats everywhere: clips, sounds, texts, buttons, the selection.
#include <algorithm>

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

// The clip is added to the object's player under its own name when the player lacks it.
void ZuvoGameController::playClip(const AnimationClipRef& clip, GameObject* on, bool queued) {
    if (!clip || !on) return;
    Animation* anim = on->GetComponent<Animation>();
    if (!anim) return;
    if (!anim->GetClip(clip->name)) anim->AddClip(clip, clip->name);
    if (queued)
        anim->PlayQueued(clip->name);
    else
        anim->Play(clip->name);
}

void ZuvoGameController::playDefaultClip(Animation& anim, float speed) {
    AnimationClipRef clip = anim.defaultClip();
    if (!clip) return;
    if (AnimationState* state = anim.state(clip->name)) state->speed = speed;
    anim.Play();
}

void ZuvoGameController::playSound(const AudioClipRef& clip) {
    if (!clip || !soundSource) return;
    if (auto* audio = soundSource->GetComponent<AudioSource>()) audio->PlayOneShot(clip);
}

void ZuvoGameController::speak(const std::string& text) {
    if (text.empty()) return;
    if (auto& speech = engine().services().speech) speech->Speak(text);
}

void ZuvoGameController::showText(GameObject* object, const std::string& text) {
    if (Text* widget = object ? object->GetComponent<Text>() : nullptr) widget->text = text;
}

void ZuvoGameController::setShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ZuvoGameController::showBonus() { showText(bonusObject ? bonusObject->child("Text") : nullptr, numberText(bonus)); }

void ZuvoGameController::setInteractable(GameObject* object, bool on) {
    if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->interactable = on;
}

void ZuvoGameController::select(GameObject* object) {
    if (eventSystem) eventSystem->SetSelectedGameObject(object);
}

// The tab of the question being asked: the strip's child number questionLimitCount.
void ZuvoGameController::colourTab(Color colour) {
    GameObject* tab = progressObject ? progressObject->childAt(static_cast<size_t>(std::max(questionLimitCount, 0))) : nullptr;
    if (Image* image = tab ? tab->GetComponent<Image>() : nullptr) image->color = colour;
}

GameObject* ZuvoGameController::slot(size_t i) const { return i < answerObjects.size() ? answerObjects[i].get() : nullptr; }

Text* ZuvoGameController::slotText(size_t i) const {
    GameObject* text = slot(i) ? slot(i)->child("Text") : nullptr;
    return text ? text->GetComponent<Text>() : nullptr;
}

size_t ZuvoGameController::shownAnswers(const Question& q) const { return std::min(q.answers.size(), answerObjects.size()); }

Player* ZuvoGameController::player() {
    return currentPlayer >= 0 && static_cast<size_t>(currentPlayer) < players.size() ? &players[currentPlayer] : nullptr;
}

Question* ZuvoGameController::question() const {
    if (!questions || currentQuestion < 0 || static_cast<size_t>(currentQuestion) >= questions->size()) return nullptr;
    return &(*questions)[currentQuestion];
}

}  // namespace tiga
