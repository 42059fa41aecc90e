// The UI's share of the input phase: pointer taps press the topmost button, the submit key the selected one.
#pragma once

#include "platform/math.h"

namespace tiga {

class Engine;
class GameObject;
class Button;

void processUiInput(Engine& engine);

// The topmost interactable button under a canvas point, in drawing order (later children on top).
Button* buttonAt(Engine& engine, Vec2 canvasPoint);

}  // namespace tiga
