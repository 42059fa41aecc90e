// The small steps every game's scripts take on their scene: texts, showing and hiding, buttons, clips,
// sounds, speech and the UI selection. Each one skips quietly what is absent.
#pragma once

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/object.h"

namespace tiga {

class Engine;
class EventSystem;
class GameObject;
class Image;
class Text;

// The text of the object's text widget.
void showText(GameObject* object, const std::string& text);
void setShown(GameObject* object, bool shown);
// The object that carries `widget` (a text, an image, a button), or nothing.
GameObject* objectOf(const Component* widget);
// The object's button takes presses or not.
void setInteractable(GameObject* object, bool on);
// Plays `clip` on the object's animation player, adding it under its own name when the player lacks it;
// `queued` plays it after what plays now.
void playClip(const AnimationClipRef& clip, GameObject* on, bool queued = false);
// The player's default clip from its start, at `speed`.
void playDefaultClip(Animation& player, float speed);
// A one-shot of `clip` on the audio player of `source` (the object a script found by its sound-source tag).
void playSound(GameObject* source, const AudioClipRef& clip);
// Queued after what the speech service is saying, as it is read aloud (spokenText: a gap says "blank");
// nothing for an empty text.
void speak(Engine& engine, const std::string& text);
// Hands a web or mail address to the system to open (the browser, the mail program); any other kind of
// address is logged and left alone.
void openAddress(Engine& engine, const std::string& address);
// The clock of a game scene: "TimerIcon", and only when it is there its "Bar" and "Text". What is not
// found is left as it was.
void findTimer(Engine& engine, Ref<GameObject>& icon, Ref<Image>& bar, Ref<Text>& text);
// Each line as an error of the running scene: "SCENE: line".
void logSceneProblems(Engine& engine, const std::vector<std::string>& lines);
// Makes `object` (or nothing) the selected control of the scene's event system.
void select(EventSystem* events, GameObject* object);

}  // namespace tiga
