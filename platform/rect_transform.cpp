// Anchor layout of one rectangle in its parent.
#include "platform/rect_transform.h"

namespace tiga {

// Places a rectangle by anchors, fractions of the parent's size, plus offsets kept as sizeDelta
// and anchoredPosition. Moving one corner rewrites both fields, so the opposite corner is read
// first and stays put.
void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + sizeDelta * pivot;
}

// In a parent from 0 to 100, anchors at 0.5 with offsets -10 and 10 give 40 to 60.
Rect RectTransform::placeIn(const Rect& parent) const {
    Vec2 size{parent.width(), parent.height()};
    Vec2 min = parent.min + size * anchorMin + offsetMin();
    Vec2 max = parent.min + size * anchorMax + offsetMax();
    return {min, max};
}

void RectTransform::setSize(int axis, float size, const Rect& parent) {
    // Anchors 0.25 and 0.75 already span 50 of 100, so size 80 stores 30.
    float span = axis == 0 ? parent.width() * (anchorMax.x - anchorMin.x) : parent.height() * (anchorMax.y - anchorMin.y);
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
}

void RectTransform::describe(RecordBuilder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin).field("anchorMax", &RectTransform::anchorMax);
    b.field("pivot", &RectTransform::pivot).field("position", &RectTransform::anchoredPosition);
    // "size" is sizeDelta, the full size only where the anchors coincide.
    b.field("size", &RectTransform::sizeDelta).field("scale", &RectTransform::localScale);
    b.field("rotation", &RectTransform::rotation);
}

}  // namespace tiga
