// The shared scene steps.
#include "common/scene_steps.h"

#include "common/spoken_text.h"
#include "platform/engine.h"
#include "platform/web_address.h"
#include "platform/widgets.h"

namespace tiga {

// Steps that keep no state of their own: they look up the widget, player or service they need on
// the object or engine they are given, and act on it. A null object, a missing component or an
// unset clip ends the step without an error, so a caller can pass the result of a failed lookup
// straight in.
void showText(GameObject* object, const std::string& text) {
    if (Text* widget = object ? object->GetComponent<Text>() : nullptr) widget->text = text;
}

void setShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

GameObject* objectOf(const Component* widget) { return widget ? &widget->gameObject() : nullptr; }

void setInteractable(GameObject* object, bool on) {
    if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->interactable = on;
}

void playClip(const AnimationClipRef& clip, GameObject* on, bool queued) {
    if (!clip || !on) return;
    Animation* anim = on->GetComponent<Animation>();
    if (!anim) return;
    // The player is asked by name only: if it already holds a clip of this name, that one plays,
    // even when `clip` is another.
    if (!anim->GetClip(clip->name)) anim->AddClip(clip, clip->name);
    if (queued)
        anim->PlayQueued(clip->name);
    else
        anim->Play(clip->name);
}

void playDefaultClip(Animation& anim, float speed) {
    AnimationClipRef clip = anim.defaultClip();
    if (!clip) return;
    // Speed belongs to the clip's state, not to the player, so it is set before the start; without
    // a state the clip still plays.
    if (AnimationState* state = anim.state(clip->name)) state->speed = speed;
    anim.Play();
}

void playSound(GameObject* source, const AudioClipRef& clip) {
    if (!clip || !source) return;
    if (auto* audio = source->GetComponent<AudioSource>()) audio->PlayOneShot(clip);
}

void speak(Engine& engine, const std::string& text) {
    if (text.empty()) return;
    // Every game speaks through here, so the desktop's voice and the browser's read the same words.
    if (auto& speech = engine.services().speech) speech->Speak(spokenText(text));
}

void openAddress(Engine& engine, const std::string& address) {
    // Checked before the service is looked up, so a refused address is logged even where there is
    // no system service.
    if (!isOpenableAddress(address)) {
        engine.log().Warning(notOpenedMessage(address));
        return;
    }
    if (auto& system = engine.services().system) system->OpenURL(address);
}

void findTimer(Engine& engine, Ref<GameObject>& icon, Ref<Image>& bar, Ref<Text>& text) {
    GameObject* found = engine.Find("TimerIcon");
    // Both paths below lead through the icon, so without it all three references keep what they
    // held.
    if (!found) return;
    icon = found;
    if (GameObject* b = engine.Find("TimerIcon/Bar")) bar = b->GetComponent<Image>();
    if (GameObject* t = engine.Find("TimerIcon/Text")) text = t->GetComponent<Text>();
}

void logSceneProblems(Engine& engine, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) engine.log().Error(engine.activeSceneName() + ": " + line);
}

void select(EventSystem* events, GameObject* object) {
    // A null `object` is passed on, not skipped as in the steps above: that is how a selection is
    // cleared.
    if (events) events->SetSelectedGameObject(object);
}

}  // namespace tiga
