// Tests for pointer and submit input on the UI: which button a press lands on, press on release,
// selection, sliders and presses on copies.
#include "platform/ui_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "tests/support/box.h"

namespace tiga {
namespace {

// Counts the presses that reach it through a scene call.
class PressCounter : public Component {
    TIGA_COMPONENT(PressCounter)
public:
    // Kept per component, so a copy and its template can be told apart by their counts.
    int presses = 0;
    void Hit() { ++presses; }
    // Publishes the method under the text "Hit", the name by which a stored call looks it up.
    // Renaming one without the other breaks the copy test at the end.
    static void describe(TypeBuilder<PressCounter>& t) { t.op("Hit", &PressCounter::Hit); }
};

// A scene built in code whose buttons log their presses by name.
struct Ui {
    // Must stay the first member: members are initialised in declaration order, and root refers to
    // a scene made by this engine.
    Engine engine{{TIGA_TEST_CONTENT, ""}};
    GameObject& root = engine.newScene("Test");
    // Names in the order of the clicks, so tests can compare the whole list and notice extra
    // clicks as well as absent ones.
    std::vector<std::string> clicks;

    // A 100x100 button centred at `centre` in its parent's lower-left corner (the canvas for root objects).
    GameObject& button(GameObject& parent, const std::string& name, Vec2 centre) {
        GameObject& o = parent.AddChild(name);
        // With both anchors in the corner, anchoredPosition counts from there. A centre of (500,
        // 500) gives a button covering 450..550 on both axes.
        o.rect.anchorMin = o.rect.anchorMax = {0, 0};
        o.rect.anchoredPosition = centre;
        // The name is captured by value because the reference ends with this call. The captured
        // this means a Ui must stay where it is while its buttons exist.
        o.AddComponent<Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
        return o;
    }
    // Called only by the tests that look at or set the selection.
    EventSystem& events() { return root.AddChild("EventSystem").AddComponent<EventSystem>(); }
    // Input is handed to the engine first and takes effect in the frame that follows, so tests can
    // check the state between press and release.
    void press(Vec2 at) {
        engine.input().pointerPress(at);
        frame();
    }
    void release(Vec2 at) {
        engine.input().pointerRelease(at);
        frame();
    }
    // Press and release arrive before the same frame, which covers a click that begins and ends
    // within one frame.
    void tap(Vec2 at) {
        engine.input().pointerPress(at);
        engine.input().pointerRelease(at);
        frame();
    }
    // One frame with the button down and one with it up, so that the next call counts as a new
    // press.
    void submit() {
        engine.input().pressButton("Submit");
        frame();
        engine.input().releaseButton("Submit");
        frame();
    }
    void frame() { engine.frame(1 / 60.f); }
};

struct HitCase {
    const char* what;
    // Fills a new Ui for each case, so no object or click carries over.
    std::function<void(Ui&)> build;
    Vec2 at;
    std::string pressed;  // empty: nothing is pressed
};

TEST(UiInput, PointerPressesTheButtonOnTopOnly) {
    // Unless a case says otherwise, buttons are 100 wide and share the same height on screen, so
    // the x coordinate decides what lies under the pointer.
    const std::vector<HitCase> cases = {
        {"a later sibling is on top",
         [](Ui& ui) {
             ui.button(ui.root, "Below", {500, 500});
             // Above covers x 490..590 and Below 450..550, so a press at 520 is inside both and
             // order alone decides.
             ui.button(ui.root, "Above", {540, 500});
         },
         {520, 500}, "Above"},
        {"the lower one still takes the part it shows",
         [](Ui& ui) {
             ui.button(ui.root, "Below", {500, 500});
             // A press at 460 is inside Below, which starts at 450, but left of Above, which
             // starts at 490.
             ui.button(ui.root, "Above", {540, 500});
         },
         {460, 500}, "Below"},
        {"a child is drawn over its parent",
         [](Ui& ui) {
             GameObject& parent = ui.button(ui.root, "Parent", {500, 500});
             // Measured from the parent's lower-left corner at (450, 450), so the centre is again
             // (500, 500) and the two cover each other exactly.
             ui.button(parent, "Inner", {50, 50});
         },
         {500, 500}, "Inner"},
        {"kept objects are drawn over the scene",
         [](Ui& ui) {
             GameObject& kept = ui.button(ui.root, "Kept", {500, 500});
             ui.button(ui.root, "Scene", {500, 500});
             // Kept was added first and would lie below Scene by sibling order; being kept is what
             // brings it to the top.
             ui.engine.DontDestroyOnLoad(kept);
         },
         {500, 500}, "Kept"},
        {"a non-interactable button on top blocks",
         [](Ui& ui) {
             ui.button(ui.root, "Below", {500, 500});
             // The press must not fall through to Below, and the lookup must not return the
             // disabled button either.
             ui.button(ui.root, "Above", {500, 500}).GetComponent<Button>()->interactable = false;
         },
         {500, 500}, ""},
        {"a plain image on top blocks",
         [](Ui& ui) {
             ui.button(ui.root, "Below", {500, 500});
             GameObject& panel = ui.root.AddChild("Panel");
             panel.AddComponent<Image>();
             panel.rect.anchorMin = {0, 0};
             panel.rect.anchorMax = {1, 1};
             // Anchors from 0 to 1 with no extra size stretch the panel over the whole canvas. It
             // has no button, so it swallows the press.
             panel.rect.sizeDelta = {0, 0};
         },
         {500, 500}, ""},
        {"an image that is no raycast target lets the press through",
         [](Ui& ui) {
             ui.button(ui.root, "Below", {500, 500});
             // The setting on the image takes the button on the same object out of the hit test
             // too.
             ui.button(ui.root, "Above", {500, 500}).AddComponent<Image>().raycastTarget = false;
         },
         {500, 500}, "Below"},
        {"an icon inside a button presses that button",
         [](Ui& ui) { ui.button(ui.root, "Host", {500, 500}).AddChild("Icon").AddComponent<Image>(); },
         {500, 500}, "Host"},
        {"a hidden button is never hit",
         [](Ui& ui) {
             ui.button(ui.root, "Below", {500, 500});
             ui.button(ui.root, "Hidden", {500, 500}).SetActive(false);
         },
         {500, 500}, "Below"},
        {"a button under a hidden parent is never hit",
         [](Ui& ui) {
             GameObject& group = ui.root.AddChild("Group");
             // Only the group is switched off; the button's own flag is left alone, so the
             // parent's state has to count.
             group.SetActive(false);
             ui.button(group, "Hidden", {500, 500});
         },
         {500, 500}, ""},
        {"a press outside every rectangle does nothing",
         [](Ui& ui) { ui.button(ui.root, "Only", {500, 500}); },
         {551, 500}, ""},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ui ui;
        c.build(ui);
        // The lookup is checked without any input, then a tap goes through the engine. Both must
        // agree on the button.
        Button* found = buttonAt(ui.engine, c.at);
        EXPECT_EQ(found ? found->gameObject().name : "", c.pressed);
        ui.tap(c.at);
        // Comparing the whole list also fails when a covered button is clicked along with the top
        // one.
        EXPECT_EQ(ui.clicks, c.pressed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pressed});
    }
}

TEST(UiInput, ButtonInAnchoredChildIsHitAtItsComputedRectangle) {
    Ui ui;
    // Panel: pivot and anchors at the canvas's lower-left, so it covers x 100..500, y 200..500.
    GameObject& panel = ui.root.AddChild("Panel");
    panel.rect.anchorMin = panel.rect.anchorMax = panel.rect.pivot = {0, 0};
    panel.rect.anchoredPosition = {100, 200};
    panel.rect.sizeDelta = {400, 300};
    // Button: pivot and anchors at the panel's upper-right, pulled in by (10, 20): x 440..490, y 440..480.
    GameObject& b = ui.button(panel, "Corner", {0, 0});
    // Replaces the lower-left anchors that button() has just set.
    b.rect.anchorMin = b.rect.anchorMax = b.rect.pivot = {1, 1};
    b.rect.anchoredPosition = {-10, -20};
    b.rect.sizeDelta = {50, 40};

    // The points lie one unit inside or outside an edge: x 439 misses and 441 hits around the edge
    // at 440. Points exactly on an edge are left open.
    struct Probe {
        Vec2 at;
        bool hit;
    };
    for (Probe p : {Probe{{441, 441}, true}, Probe{{489, 479}, true}, Probe{{439, 460}, false},
                    Probe{{491, 460}, false}, Probe{{465, 439}, false}, Probe{{465, 481}, false}}) {
        SCOPED_TRACE(testing::Message() << p.at.x << "," << p.at.y);
        EXPECT_EQ(buttonAt(ui.engine, p.at) != nullptr, p.hit);
    }
    ui.tap({441, 441});
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"Corner"});
}

// Selection changes on the press, the click follows on the release, and both must concern the same
// button.
TEST(UiInput, PressSelectsAndTheClickComesOnReleaseOverTheSameButton) {
    Ui ui;
    EventSystem& events = ui.events();
    GameObject& a = ui.button(ui.root, "A", {500, 500});
    ui.button(ui.root, "B", {800, 500});

    ui.press({500, 500});
    EXPECT_EQ(events.currentSelectedGameObject(), &a);
    EXPECT_TRUE(ui.clicks.empty());
    // An extra frame with the pointer held down must neither click nor lose the press.
    ui.frame();
    // The pointer has moved by ten but is still inside A, which covers 450..550, so the click
    // counts.
    ui.release({510, 510});
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"A"});

    // Dragged off onto another button: neither is clicked.
    ui.press({500, 500});
    ui.release({800, 500});
    // Still the one click from before, so neither A nor B gained one.
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"A"});
}

TEST(UiInput, SubmitPressesTheSelectedButtonWhenItIsInteractable) {
    Ui ui;
    EventSystem& events = ui.events();
    GameObject& a = ui.button(ui.root, "A", {500, 500});
    GameObject& off = ui.button(ui.root, "Off", {800, 500});
    off.GetComponent<Button>()->interactable = false;

    ui.submit();  // nothing selected yet
    EXPECT_TRUE(ui.clicks.empty());

    events.SetSelectedGameObject(&a);
    ui.submit();
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"A"});

    // Two refusals follow, a selected button that is not interactable and one that is inactive.
    // The single check at the end covers both, as the list must still hold one A.
    events.SetSelectedGameObject(&off);
    ui.submit();
    events.SetSelectedGameObject(&a);
    a.SetActive(false);
    ui.submit();
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"A"});
}

TEST(UiInput, PressOnASliderSetsItsValueFromTheHorizontalPosition) {
    Ui ui;
    GameObject& o = box(ui.root, "Volume", {100, 100}, {200, 20});
    auto& slider = o.AddComponent<Slider>();
    slider.minValue = 10;
    slider.maxValue = 20;
    o.AddChild("Handle").AddComponent<Image>();  // what the pointer really lands on

    ui.tap({150, 110});
    // The slider spans x 100..300, so 150 is a quarter of the way: 10 + 0.25 * (20 - 10) = 12.5.
    EXPECT_FLOAT_EQ(slider.value, 12.5f);
    slider.interactable = false;
    // x 300 is the right end and would give 20 if the slider still took input.
    ui.tap({300, 110});
    EXPECT_FLOAT_EQ(slider.value, 12.5f);
}

TEST(UiInput, AHeldSliderFollowsThePointerAndItsHandleAndFillShowTheValue) {
    Ui ui;
    GameObject& o = box(ui.root, "Volume", {100, 100}, {200, 20});
    auto& slider = o.AddComponent<Slider>();
    GameObject& handle = o.AddChild("Handle");
    GameObject& fill = o.AddChild("Fill");
    // With no extra size, the fill can span exactly 100..200 at half value, as checked below.
    fill.rect.sizeDelta = {0, 0};
    slider.handleRect = &handle;
    slider.fillRect = &fill;

    ui.press({150, 110});
    // The range is left at its default here: (150 - 100) / 200 = 0.25.
    EXPECT_FLOAT_EQ(slider.value, 0.25f);
    // Dragged past the end while held, even off the slider: it stops at its maximum.
    ui.engine.input().pointerMove({400, 300});
    ui.frame();
    // (400 - 100) / 200 would be 1.5, which is held at 1.
    EXPECT_FLOAT_EQ(slider.value, 1);
    ui.engine.input().pointerMove({200, 110});
    ui.frame();
    // (200 - 100) / 200 = 0.5. The handle's centre and the fill's right edge then both lie at 100
    // + 0.5 * 200 = 200.
    EXPECT_FLOAT_EQ(slider.value, 0.5f);
    EXPECT_FLOAT_EQ(handle.worldRect().center().x, 200);
    EXPECT_FLOAT_EQ(fill.worldRect().min.x, 100);
    EXPECT_FLOAT_EQ(fill.worldRect().max.x, 200);
    // Released, moving the pointer changes nothing.
    ui.release({200, 110});
    ui.engine.input().pointerMove({120, 110});
    ui.frame();
    // A slider still following the pointer would show (120 - 100) / 200 = 0.1.
    EXPECT_FLOAT_EQ(slider.value, 0.5f);
}

TEST(UiInput, ACopyPressesItselfNotItsTemplate) {
    Ui ui;
    GameObject& original = ui.root.AddChild("Template");
    original.rect.anchorMin = original.rect.anchorMax = {0, 0};
    original.rect.anchoredPosition = {500, 500};
    auto& originalCount = original.AddComponent<PressCounter>();
    // The call is stored as data, a target and an operation name, and not as a listener function.
    // That lets the copy's call be pointed at another object.
    original.AddComponent<Button>().onClick.calls.push_back({Ref<GameObject>(&original), "Hit", nullptr});
    // Copy and template occupy the same place, so the template is switched off to leave only the
    // copy under the pointer.
    original.SetActive(false);

    GameObject& copy = ui.engine.Instantiate(original, ui.root);
    ASSERT_EQ(copy.GetComponent<Button>()->onClick.calls.size(), 1u);
    // The template called itself, so the copy's target must be the copy.
    EXPECT_EQ(copy.GetComponent<Button>()->onClick.calls[0].target.get(), &copy);
    // The template was inactive when it was copied, and an inactive button is not hit.
    copy.SetActive(true);

    ui.tap({500, 500});
    EXPECT_EQ(copy.GetComponent<PressCounter>()->presses, 1);
    EXPECT_EQ(originalCount.presses, 0);
}

}  // namespace
}  // namespace tiga
