// The rectangle of a UI object: anchors in its parent, pivot, anchored position, size, scale and rotation.
#pragma once

#include <string_view>

#include "platform/math.h"
#include "platform/value_type.h"

namespace tiga {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};  // what the rectangle adds to the span of its anchors
    Vec3 localScale{1, 1, 1};
    float rotation = 0;        // degrees about z
    float localZ = 0;

    // The corner offsets from the anchors, as in any anchor layout.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // The rectangle inside a parent rectangle, before this object's own scale and rotation.
    Rect placeIn(const Rect& parent) const;
    // Changes the size along an axis (0: x, 1: y) keeping the anchors, as a lives bar shrinks.
    void setSize(int axis, float size, const Rect& parent);

    // Scene files write it as {"anchorMin", "anchorMax", "pivot", "position", "size", "scale", "rotation"}.
    static constexpr std::string_view recordName = "rect";
    static void describe(RecordBuilder<RectTransform>& b);
};

}  // namespace tiga
