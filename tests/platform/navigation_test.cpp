// Tests for moving the UI selection with the direction axes: the nearest control each way, the first
// move, sliders taking left and right, and the hold-to-repeat clock.
#include "platform/ui_navigation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {
namespace {

// A scene with an event system whose buttons are 100 x 100 around the canvas points given, played by a
// child already on the keys.
struct Nav {
    Engine engine{{"", ""}};
    GameObject& root = engine.newScene("Test");
    EventSystem& events = root.AddChild("EventSystem").AddComponent<EventSystem>();
    std::vector<std::string> clicks;

    Nav() { engine.uiNavigation().keyUsed(); }

    GameObject& button(const std::string& name, Vec2 centre) {
        GameObject& o = root.AddChild(name);
        o.rect.anchorMin = o.rect.anchorMax = {0, 0};
        o.rect.anchoredPosition = centre;
        o.AddComponent<Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
        return o;
    }
    void frame(float seconds = 1 / 60.f) { engine.frame(seconds); }
    void hold(float horizontal, float vertical) {
        engine.input().setAxis("Horizontal", horizontal);
        engine.input().setAxis("Vertical", vertical);
    }
    // The axes leaned for one frame, then let go for one.
    void push(float horizontal, float vertical) {
        hold(horizontal, vertical);
        frame();
        hold(0, 0);
        frame();
    }
    void select(const std::string& name) { events.SetSelectedGameObject(engine.findByPath(name)); }
    std::string selected() const {
        GameObject* o = events.currentSelectedGameObject();
        return o ? o->name : "";
    }
};

// Five controls in a cross, one of them kept across loads, a far one to the right, and decoys that
// would win each way if they were taken: a hidden button, a disabled one, one that is not
// interactable, and one close by but off to the lower right.
struct Cross : Nav {
    Cross() {
        button("NotInteractable", {500, 600}).GetComponent<Button>()->interactable = false;
        button("Hidden", {600, 500}).SetActive(false);
        button("Disabled", {400, 500}).GetComponent<Button>()->setEnabled(false);
        button("Centre", {500, 500});
        button("Right", {700, 500});
        engine.DontDestroyOnLoad(button("Left", {300, 500}));
        button("Up", {500, 700});
        button("Down", {500, 300});
        button("OffAxis", {620, 380});
        button("Far", {1300, 500});
        frame();
    }
};

struct MoveCase {
    const char* from;
    float horizontal, vertical;
    const char* wanted;
};

TEST(UiNavigation, MovesToTheNearestSelectableThatWay) {
    const std::vector<MoveCase> cases = {
        {"Centre", 1, 0, "Right"},           // not the hidden one nearer
        {"Centre", -1, 0, "Left"},           // a kept object, past the disabled button
        {"Centre", 0, 1, "Up"},              // past the one that is not interactable
        {"Centre", 0, -1, "Down"},           // in line beats nearer but off to the side
        {"Up", 1, 0, "Right"},               // nearer beats better in line but far away
        {"OffAxis", -1, 0, "Down"},          // nothing in its row: the nearest beside it
        {"Up", 0, 1, "Up"},                  // nothing that way: the selection stays
        {"Centre", 0.4f, 0, "Centre"},       // a stick barely leaning is no move
        {"Centre", 0.9f, -0.6f, "Right"},    // a diagonal goes the way it leans more
        {"Centre", -0.55f, 0.7f, "Up"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.horizontal << "," << c.vertical);
        Cross nav;
        nav.select(c.from);
        nav.push(c.horizontal, c.vertical);
        EXPECT_EQ(nav.selected(), c.wanted);
    }
}

struct FirstMoveCase {
    const char* what;
    std::function<void(Cross&)> prepare;
    const char* wanted;
};

TEST(UiNavigation, TheFirstMoveOnlySelects) {
    // Each case then pushes up, which from Right would reach Up.
    const std::vector<FirstMoveCase> cases = {
        {"nothing selected: the event system's first one",
         [](Cross& n) { n.events.firstSelected = n.engine.findByPath("Down"); }, "Down"},
        {"a first one that cannot be selected: the first selectable in hierarchy order",
         [](Cross& n) { n.events.firstSelected = n.engine.findByPath("Hidden"); }, "Centre"},
        {"the selection hidden", [](Cross& n) {
             n.select("Right");
             n.engine.findByPath("Right")->SetActive(false);
         }, "Centre"},
        {"the selection no longer interactable", [](Cross& n) {
             n.select("Right");
             n.engine.findByPath("Right")->GetComponent<Button>()->interactable = false;
         }, "Centre"},
        {"the selection removed", [](Cross& n) {
             n.select("Right");
             n.engine.Destroy(*n.engine.findByPath("Right"));
             n.frame();
         }, "Centre"},
    };
    for (const FirstMoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Cross nav;
        nav.events.SetSelectedGameObject(nullptr);
        c.prepare(nav);
        nav.push(0, 1);
        EXPECT_EQ(nav.selected(), c.wanted);
    }
}

TEST(UiNavigation, ASelectedSliderStepsWithLeftAndRight) {
    struct Step {
        bool wholeNumbers;
        float minValue, maxValue, value;
        std::vector<float> pushes;  // -1 left, 1 right
        float wanted;
        int heard;
    };
    for (const Step& s : {Step{true, 0, 5, 2, {1, 1, -1}, 3, 3},
                          Step{false, 10, 20, 12.5f, {1, -1, -1}, 11.5f, 3},
                          Step{false, 10, 20, 18.5f, {1, 1, 1}, 20, 2}}) {  // held at the top
        SCOPED_TRACE(testing::Message() << s.minValue << ".." << s.maxValue << " from " << s.value);
        Nav nav;
        GameObject& above = nav.button("Above", {500, 700});
        nav.button("Beside", {800, 500});
        GameObject& o = nav.root.AddChild("Volume");
        o.rect.anchorMin = o.rect.anchorMax = {0, 0};
        o.rect.anchoredPosition = {500, 500};
        o.rect.sizeDelta = {200, 20};
        auto& slider = o.AddComponent<Slider>();
        slider.wholeNumbers = s.wholeNumbers;
        slider.minValue = s.minValue;
        slider.maxValue = s.maxValue;
        slider.value = s.value;
        int heard = 0;
        slider.onValueChanged.AddListener([&heard] { ++heard; });
        nav.frame();
        nav.select("Volume");

        for (float p : s.pushes) nav.push(p, 0);
        EXPECT_FLOAT_EQ(slider.value, s.wanted);
        EXPECT_EQ(heard, s.heard);
        EXPECT_EQ(nav.selected(), "Volume") << "left and right do not leave the slider";
        nav.push(0, 1);
        EXPECT_EQ(nav.events.currentSelectedGameObject(), &above) << "up and down still move";
    }
}

TEST(UiNavigation, HeldItRepeatsAfterHalfASecondThenEveryTenthOnTheUnscaledClock) {
    Nav nav;
    for (int i = 0; i < 12; ++i) nav.button("B" + std::to_string(i), {100 + 150.0f * static_cast<float>(i), 500});
    nav.frame();
    nav.select("B0");
    nav.engine.setTimeScale(0);  // paused

    // Frames of 1/64 s, so that the clock is exact and no moment falls on a frame by luck.
    constexpr float kStep = 1 / 64.f;
    std::vector<double> moves;
    std::string before = nav.selected();
    nav.hold(1, 0);
    double start = nav.engine.time().unscaledTime + kStep;
    for (int f = 0; f < 53; ++f) {
        nav.frame(kStep);
        if (nav.selected() != before) moves.push_back(nav.engine.time().unscaledTime - start);
        before = nav.selected();
    }
    EXPECT_EQ(moves, (std::vector<double>{0, 0.5, 0.609375, 0.703125, 0.8125}));
    EXPECT_EQ(nav.selected(), "B5");

    nav.hold(-1, 0);
    nav.frame(kStep);
    EXPECT_EQ(nav.selected(), "B4") << "a new direction moves at once";
    nav.hold(0, 0);
    nav.frame(kStep);
    nav.hold(-1, 0);
    nav.frame(kStep);
    EXPECT_EQ(nav.selected(), "B3") << "let go and pushed again moves at once";
    nav.frame(1.0f);
    EXPECT_EQ(nav.selected(), "B2") << "a stall gives one move";
    nav.frame(kStep);
    EXPECT_EQ(nav.selected(), "B2") << "and not a burst of them";
}

TEST(UiNavigation, RightAlongARowBeatsANearerControlBelowIt) {
    // The start menu: three games in a row, and under them a wide button that begins left of the middle one.
    Nav nav;
    auto wide = [&](const std::string& name, Vec2 centre, Vec2 size) { nav.button(name, centre).rect.sizeDelta = size; };
    wide("Quiz", {400, 700}, {480, 150});
    wide("Pairs", {960, 700}, {480, 150});
    wide("Words", {1520, 700}, {480, 150});
    wide("Challenge", {800, 450}, {540, 130});
    nav.frame();
    for (const MoveCase& c : std::vector<MoveCase>{{"Quiz", 1, 0, "Pairs"},
                                                   {"Pairs", 1, 0, "Words"},
                                                   {"Quiz", 0, -1, "Challenge"},
                                                   {"Challenge", 0, 1, "Pairs"}}) {  // more of it lies under Pairs
        SCOPED_TRACE(testing::Message() << c.from << " " << c.horizontal << "," << c.vertical);
        nav.select(c.from);
        nav.push(c.horizontal, c.vertical);
        EXPECT_EQ(nav.selected(), c.wanted);
    }
}

// A game's two buttons and, hidden until shown, a screen over the whole canvas with two of its own.
struct WithScreen : Nav {
    GameObject& play = button("Play", {500, 500});
    GameObject& other = button("Other", {800, 500});
    GameObject& screen = root.AddChild("Screen");  // drawn over them

    WithScreen() {
        screen.rect.anchorMin = {0, 0};
        screen.rect.anchorMax = {1, 1};
        screen.rect.sizeDelta = {0, 0};
        screen.AddComponent<Image>().color = {0, 0, 0, 0.8f};
        for (auto [name, centre] : {std::pair{"Yes", Vec2{700, 300}}, std::pair{"No", Vec2{1100, 300}}}) {
            GameObject& b = screen.AddChild(name);
            b.rect.anchorMin = b.rect.anchorMax = {0, 0};
            b.rect.anchoredPosition = centre;
            b.AddComponent<Button>().onClick.AddListener([this, n = std::string(name)] { clicks.push_back(n); });
        }
        screen.SetActive(false);
        frame();
        select("Play");
        frame();
    }
    void open() {
        screen.SetActive(true);
        frame();  // laid out
        frame();  // seen by the input phase
    }
    void close() {
        screen.SetActive(false);
        frame();
    }
};

TEST(UiNavigation, AScreenTakesTheKeysWhileItIsUpAndGivesTheSelectionBack) {
    WithScreen nav;
    nav.open();
    EXPECT_EQ(nav.selected(), "Yes") << "its first button, when it opens";
    std::vector<std::string> seen;
    for (Vec2 d : {Vec2{1, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, -1}, Vec2{-1, 0}, Vec2{0, 1}}) {
        nav.push(d.x, d.y);
        seen.push_back(nav.selected());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"No", "No", "No", "Yes", "Yes", "Yes", "Yes"}))
        << "never a button behind the screen";

    nav.select("Other");  // a script selecting behind the screen: the selection comes back to the screen
    nav.engine.input().pressButton("Submit");
    nav.frame();
    nav.engine.input().releaseButton("Submit");
    nav.frame();
    EXPECT_EQ(nav.clicks, std::vector<std::string>{"Yes"}) << "Enter presses only a button of the screen";
    nav.events.SetSelectedGameObject(nullptr);  // or lets it go
    nav.frame();
    EXPECT_EQ(nav.selected(), "Yes");

    nav.select("Screen/No");
    nav.close();
    EXPECT_EQ(nav.selected(), "Play") << "the selection from before the screen";
    nav.push(1, 0);
    EXPECT_EQ(nav.selected(), "Other");
}

TEST(UiNavigation, ScreensOverScreensCloseBackToTheOneBelow) {
    WithScreen nav;
    nav.open();
    nav.push(1, 0);
    ASSERT_EQ(nav.selected(), "No");
    GameObject& confirm = nav.root.AddChild("Confirm");
    confirm.rect.anchorMin = {0, 0};
    confirm.rect.anchorMax = {1, 1};
    confirm.rect.sizeDelta = {0, 0};
    confirm.AddComponent<Image>();
    GameObject& sure = confirm.AddChild("Sure");
    sure.AddComponent<Button>();
    nav.frame();
    nav.frame();
    EXPECT_EQ(nav.selected(), "Sure");
    confirm.SetActive(false);
    nav.frame();
    EXPECT_EQ(nav.selected(), "No") << "back to where it was on the screen below";
    nav.close();
    EXPECT_EQ(nav.selected(), "Play");
}

TEST(UiNavigation, AScreenKeepsTheButtonAGameChoseOnIt) {
    WithScreen nav;
    nav.screen.SetActive(true);
    nav.select("Screen/No");
    nav.frame();
    nav.frame();
    EXPECT_EQ(nav.selected(), "No");
}

TEST(UiNavigation, AfterThePointerTheFirstKeyShowsTheRingWhereItIs) {
    Cross nav;
    nav.select("Centre");
    nav.engine.input().pointerPress({1900, 1000});  // on nothing
    nav.frame();
    nav.engine.input().pointerRelease({1900, 1000});
    nav.frame();
    EXPECT_FALSE(nav.engine.uiNavigation().keysInUse());
    nav.push(1, 0);
    EXPECT_EQ(nav.selected(), "Centre") << "shown, not moved";
    EXPECT_TRUE(nav.engine.uiNavigation().keysInUse());
    nav.push(1, 0);
    EXPECT_EQ(nav.selected(), "Right");
}

TEST(UiNavigation, SubmitInTheFrameOfAMovePressesWhereTheSelectionWent) {
    Cross nav;
    nav.select("Centre");
    nav.hold(1, 0);
    nav.engine.input().pressButton("Submit");
    nav.frame();
    EXPECT_EQ(nav.clicks, std::vector<std::string>{"Right"});
}

}  // namespace
}  // namespace tiga
