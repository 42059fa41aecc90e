// The question panel's text beside its picture: neither covers the other, and the text takes the room left.
#pragma once

#include "platform/rect_transform.h"

namespace tiga {

class GameObject;

// How far the text keeps from the picture's edge, in canvas units.
inline constexpr float kTextPictureGap = 24;

// Puts `text` back on the rectangle the scene gave it, then, when a `picture` is shown beside it under
// the same parent, takes back the side of the text that the picture (as it is now, overhang included)
// would cover, plus the gap: from the left when the picture lies left of the text's middle, from the
// right when it lies right of it. A text the picture does not reach keeps its whole rectangle, and so
// does one laid over the picture's middle on purpose.
void placeTextBesidePicture(GameObject& text, const RectTransform& sceneRect, const GameObject* picture);

}  // namespace tiga
