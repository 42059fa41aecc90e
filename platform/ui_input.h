// The UI's share of the input phase: pointer taps press the topmost button, the submit key the selected one.
#pragma once

#include "platform/math.h"

namespace tiga {

class Engine;
class GameObject;
class Button;
class Slider;

// Once per frame, before any script runs: pointer presses select and (on release over the same button)
// press buttons, set sliders, the direction axes move the selection (UiNavigation), and the "Submit"
// button presses the selected control.
void processUiInput(Engine& engine);

// The object a pointer at a canvas point lands on: the last one drawn, in hierarchy order (the scene,
// then the kept objects), that catches the pointer (a raycast-target Image, or a Button or Slider with
// no Image). Null when the point is over nothing.
GameObject* uiHitAt(Engine& engine, Vec2 canvasPoint);

// The button a press at a canvas point would press: the one on the object hit, or on its nearest
// ancestor (an icon inside a button). Null when what is hit is not an interactable button, so a
// disabled button on top blocks the one below.
Button* buttonAt(Engine& engine, Vec2 canvasPoint);

// The interactable slider a press at a canvas point would set, found the same way.
Slider* sliderAt(Engine& engine, Vec2 canvasPoint);

// Whether a finger at the centre of the object would press its own Button or set its own Slider: it is
// shown, usable and on top there, not behind a screen. The keys reach what a finger reaches.
bool uiReachable(Engine& engine, const GameObject& object);

}  // namespace tiga
