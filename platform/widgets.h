// The UI widgets as data: text, image, button, slider, layouts, the event system, world texts and pictures.
#pragma once

#include <string>

#include "platform/event_list.h"
#include "platform/resources.h"
#include "platform/type_info.h"

namespace tiga {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<TextAlignment, const char*> list[] = {
        {TextAlignment::UpperLeft, "upperLeft"},     {TextAlignment::UpperCenter, "upperCenter"},
        {TextAlignment::UpperRight, "upperRight"},   {TextAlignment::MiddleLeft, "middleLeft"},
        {TextAlignment::MiddleCenter, "middleCenter"}, {TextAlignment::MiddleRight, "middleRight"},
        {TextAlignment::LowerLeft, "lowerLeft"},     {TextAlignment::LowerCenter, "lowerCenter"},
        {TextAlignment::LowerRight, "lowerRight"}};
};

class Text : public Component {
    TIGA_COMPONENT(Text)
public:
    std::string text;
    std::string font;  // a font file under content/fonts, without extension; empty: the default font
    int fontSize = 36;
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bestFit = false;
    static void describe(TypeBuilder<Text>& t);
};

enum class FillMethod { None, Horizontal, Vertical, Radial };
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> list[] = {
        {FillMethod::None, "none"}, {FillMethod::Horizontal, "horizontal"}, {FillMethod::Vertical, "vertical"}, {FillMethod::Radial, "radial"}};
};

class Image : public Component {
    TIGA_COMPONENT(Image)
public:
    SpriteRef sprite;
    Color color = Color::white();
    Color materialColor = Color::white();  // the colour of the image's material, which tints read back
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool fillClockwise = true;  // a radial fill's way round from the top; false: counterclockwise
    bool raycastTarget = true;
    static void describe(TypeBuilder<Image>& t);
};

// Tints over the button's image. Selected is the darker of the two soft states: a player moving with
// the keys or a controller has no pointer to tell where they are.
struct ButtonColors {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.9f, 0.9f, 0.9f, 1};
    Color pressed{0.7f, 0.7f, 0.7f, 1};
    Color selected{0.82f, 0.82f, 0.82f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    static constexpr std::string_view recordName = "colours";
    static void describe(RecordBuilder<ButtonColors>& b);
};

class Button : public Component {
    TIGA_COMPONENT(Button)
public:
    bool interactable = true;
    EventList onClick;
    ButtonColors colors;
    // While pressed, the button's object and everything under it draw this much smaller about its
    // centre, so the press is felt; what a tap reaches stays the same.
    float pressedScale = 0.95f;
    // A press as a tap or the submit key gives it: nothing when not interactable.
    void Press();
    static void describe(TypeBuilder<Button>& t);
};

// The last enabled button on an object, or none: the one that tints its images and takes its presses.
const Button* enabledButton(const GameObject& o);

class Slider : public Component {
    TIGA_COMPONENT(Slider)
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    EventList onValueChanged;  // its calls without an "arg" receive the new value
    // Optional parts that show the value: the handle sits at it, the fill reaches it (left to right).
    Ref<GameObject> handleRect;
    Ref<GameObject> fillRect;
    // Clamps (and rounds, with whole numbers) and tells the listeners when the value changes.
    void SetValue(float v);
    // Where the value lies between the ends, 0..1.
    float normalizedValue() const;
    void LateUpdate() override { placeParts(); }
    static void describe(TypeBuilder<Slider>& t);

private:
    void placeParts();
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static constexpr std::string_view recordName = "padding";
    static void describe(RecordBuilder<Padding>& b);
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
template <>
struct EnumNames<GridConstraint> {
    static constexpr std::pair<GridConstraint, const char*> list[] = {
        {GridConstraint::Flexible, "flexible"}, {GridConstraint::FixedColumnCount, "fixedColumnCount"}, {GridConstraint::FixedRowCount, "fixedRowCount"}};
};

class GridLayout : public Component {
    TIGA_COMPONENT(GridLayout)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    Padding padding;
    TextAlignment childAlignment = TextAlignment::UpperLeft;  // where the block of cells sits inside the padding
    static void describe(TypeBuilder<GridLayout>& t);
};

// A row or a column of children: the fields the two share.
class LinearLayout : public Component {
public:
    float spacing = 0;
    Padding padding;
    TextAlignment childAlignment = TextAlignment::UpperLeft;

protected:
    template <class T>
    static void describeLinear(TypeBuilder<T>& t) {
        t.field("spacing", &LinearLayout::spacing).field("padding", &LinearLayout::padding);
        t.field("childAlignment", &LinearLayout::childAlignment);
    }
};

class HorizontalLayout : public LinearLayout {
    TIGA_COMPONENT(HorizontalLayout)
public:
    static void describe(TypeBuilder<HorizontalLayout>& t) { describeLinear(t); }
};

class VerticalLayout : public LinearLayout {
    TIGA_COMPONENT(VerticalLayout)
public:
    static void describe(TypeBuilder<VerticalLayout>& t) { describeLinear(t); }
};

// Holds the selected control; the first selected one is chosen when the event system starts.
class EventSystem : public Component {
    TIGA_COMPONENT(EventSystem)
public:
    Ref<GameObject> firstSelected;
    Ref<GameObject> selected;  // state
    // Drawn around the selected object after its subtree, `selectionRingOutset` out on every side, so a
    // player on the keys or a controller sees where they are. None: no ring.
    SpriteRef selectionRing;
    Color selectionRingColor{0.1f, 0.35f, 0.95f, 1};
    float selectionRingOutset = 12;  // canvas units, before the object's own scale
    GameObject* currentSelectedGameObject() const { return selected.get(); }
    void SetSelectedGameObject(GameObject* object) { selected = object; }
    void Start() override;
    static void describe(TypeBuilder<EventSystem>& t);
};

// A text drawn in the scene outside the UI.
class TextMesh : public Component {
    TIGA_COMPONENT(TextMesh)
public:
    std::string text;
    Color color = Color::white();
    std::string font;   // as a Text's: a font under content/fonts; empty: the default font
    int fontSize = 36;  // fitted into the object's rectangle, as a Text with best fit
    static void describe(TypeBuilder<TextMesh>& t);
};

// A picture drawn in the scene outside the UI.
class SpriteRenderer : public Component {
    TIGA_COMPONENT(SpriteRenderer)
public:
    SpriteRef sprite;
    Color color = Color::white();
    static void describe(TypeBuilder<SpriteRenderer>& t);
};

void registerWidgetTypes();

}  // namespace tiga
