// The UI widgets' field tables and their few behaviours.
#include "platform/widgets.h"

#include <cmath>

#include "platform/engine.h"

namespace tiga {

// Binds the widgets' members to names through their describe tables, and registerWidgetTypes
// enters the widget types in the global registry. Besides the tables there is a little behaviour:
// a button fires its event when pressed, a slider limits and announces its value, and the event
// system picks a first selection. Setting a slider's value does not move its parts; placeParts
// does that from the current value.
void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text).field("font", &Text::font).field("fontSize", &Text::fontSize).field("color", &Text::color);
    t.field("alignment", &Text::alignment).field("bestFit", &Text::bestFit);
}

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite).field("color", &Image::color).field("materialColor", &Image::materialColor);
    t.field("fillAmount", &Image::fillAmount).field("fillMethod", &Image::fillMethod);
    t.field("fillClockwise", &Image::fillClockwise).field("raycastTarget", &Image::raycastTarget);
}

void ButtonColors::describe(RecordBuilder<ButtonColors>& b) {
    b.field("normal", &ButtonColors::normal).field("highlighted", &ButtonColors::highlighted).field("pressed", &ButtonColors::pressed);
    b.field("selected", &ButtonColors::selected).field("disabled", &ButtonColors::disabled);
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("onClick", &Button::onClick).field("colors", &Button::colors);
    t.field("pressedScale", &Button::pressedScale);
    t.op("Press", &Button::Press);
}

// With several enabled buttons on one object the last in component order wins; null means there is
// none. It tests neither interactable nor whether the object is active, which Press checks for
// itself. The object keeps ownership of the result.
const Button* enabledButton(const GameObject& o) {
    const Button* button = nullptr;
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<const Button*>(c.get()); b && b->enabled()) button = b;
    return button;
}

void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("value", &Slider::value).field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers).field("interactable", &Slider::interactable);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.field("handleRect", &Slider::handleRect).field("fillRect", &Slider::fillRect);
    t.op("SetValue", &Slider::SetValue);
}

// An empty range gives 0 instead of dividing by zero. A reversed range works too: from 10 to 0,
// the value 2 gives -8 / -10 = 0.8.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return clamp01((value - minValue) / (maxValue - minValue));
}

// The parts follow the value by their anchors, so they keep their own sizes and offsets.
void Slider::placeParts() {
    float t = normalizedValue();
    // Equal left and right anchors pin the handle to one point of the track. Either part may be
    // unset and is then skipped.
    if (GameObject* handle = handleRect.get()) handle->rect.anchorMin.x = handle->rect.anchorMax.x = t;
    if (GameObject* fill = fillRect.get()) {
        // The fill stretches from the left edge to the value: 4 in a range of 0 to 10 sets its
        // anchors to 0 and 0.4.
        fill->rect.anchorMin.x = 0;
        fill->rect.anchorMax.x = t;
    }
}

void Slider::SetValue(float v) {
    // std::clamp needs its lower bound first, so a reversed range is put in order here.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged result raises no event, so a listener that sets the same value again does not
    // loop. The comparison comes after clamping and rounding: with whole numbers, 3.2 on a slider
    // at 3 is no change.
    if (v == value) return;
    // Stored before the event goes out, so listeners that read the slider already see the new
    // value.
    value = v;
    onValueChanged.Invoke(Arg::value(value));
}

void GridLayout::describe(TypeBuilder<GridLayout>& t) {
    t.field("cellSize", &GridLayout::cellSize).field("spacing", &GridLayout::spacing);
    t.field("constraint", &GridLayout::constraint).field("constraintCount", &GridLayout::constraintCount);
    t.field("padding", &GridLayout::padding).field("childAlignment", &GridLayout::childAlignment);
}

void Padding::describe(RecordBuilder<Padding>& b) {
    b.field("left", &Padding::left).field("right", &Padding::right).field("top", &Padding::top).field("bottom", &Padding::bottom);
}

void EventSystem::describe(TypeBuilder<EventSystem>& t) {
    t.field("firstSelected", &EventSystem::firstSelected).state("selected", &EventSystem::selected);
    t.field("selectionRing", &EventSystem::selectionRing).field("selectionRingColor", &EventSystem::selectionRingColor);
    t.field("selectionRingOutset", &EventSystem::selectionRingOutset);
}

void EventSystem::Start() {
    // A selection made before Start is kept; firstSelected only fills an empty one.
    if (!selected) selected = firstSelected;
}

void TextMesh::describe(TypeBuilder<TextMesh>& t) {
    t.field("text", &TextMesh::text).field("color", &TextMesh::color);
    t.field("font", &TextMesh::font).field("fontSize", &TextMesh::fontSize);
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
}

// ButtonColors and Padding are not listed because they are records, described through
// RecordBuilder, and not widget types of their own.
void registerWidgetTypes() {
    auto& r = TypeRegistry::global();
    r.ensure<Text>();
    r.ensure<Image>();
    r.ensure<Button>();
    r.ensure<Slider>();
    r.ensure<GridLayout>();
    r.ensure<HorizontalLayout>();
    r.ensure<VerticalLayout>();
    r.ensure<EventSystem>();
    r.ensure<TextMesh>();
    r.ensure<SpriteRenderer>();
}

}  // namespace tiga
