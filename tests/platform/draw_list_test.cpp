// Tests for the draw list: corners through parents, what is drawn and in which order, button tints,
// and telling an unchanged frame from a changed one.
#include "platform/draw_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_input.h"
#include "platform/widgets.h"
#include "tests/support/box.h"

namespace tiga {
namespace {

// Builds small scenes in a real engine, turns them into a draw list and checks the items' order,
// corners, colours, borders and text. A test adds objects under root, sets their fields or feeds
// pointer and key input to the engine, then builds and reads the list. The engine is declared
// before root because root is a reference obtained from it, and members are initialised in that
// order. One list serves every build of a scene, so leftovers from an earlier build would show up
// in the next.
struct Scene {
    Engine engine{{TIGA_TEST_CONTENT, ""}};
    GameObject& root = engine.newScene("Test");
    DrawList list;

    // An image whose colour's red channel tells it apart.
    Image& image(GameObject& parent, const std::string& name, float tag) {
        // Placed straight under root, the box spans 100 to 300 both ways, which the pointer
        // positions and corner numbers further down rely on. Under another image it is offset
        // again from that parent.
        Image& i = box(parent, name, {100, 100}, {200, 200}).AddComponent<Image>();
        i.color = {tag, 1, 1, 1};
        return i;
    }
    // Refills the member list and returns a reference to it, so a reference kept from an earlier
    // call shows the newer content. To compare two frames, a test needs a second list of its own.
    const DrawList& build() {
        buildDrawList(engine, list);
        return list;
    }
    // Builds afresh before reading, so the list can be indexed right after this call. It reads the
    // final red, after any tint, which equals the tag only where nothing else colours the image.
    std::vector<float> tags() {
        std::vector<float> out;
        for (const DrawItem& item : build()) out.push_back(item.color.r);
        return out;
    }
};

// Rotated corners come out of float arithmetic, so they are compared with a small tolerance rather
// than exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// The corners of an upright item from its lower-left and upper-right ones.
void expectCorners(const DrawItem& item, Vec2 min, Vec2 max) {
    // Two opposite corners settle an upright rectangle; for a rotated item all four have to be
    // checked, as the next test does.
    expectNear(item.corners[0], min);
    expectNear(item.corners[2], max);
}

// A sprite as the resources make it from a picture with a border file beside it.
SpriteRef slicedSprite(SpriteBorder border, float pixelsPerUnit) {
    // The border is given in picture pixels and becomes canvas units when divided by
    // pixelsPerUnit: 16 pixels at 2 per unit make 8 units.
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "images/card";
    sprite->width = sprite->height = 64;
    sprite->border = border;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Worked through for the child's first corner: the parent's upper-right corner lies (100, 50) from
// its centre, (200, 50) once stretched, and (-50, 200) after the quarter turn, which gives (450,
// 600). The child inherits the stretch and so measures 20 by 20, and its lower right lands at
// (450, 620). The corners run lower left, lower right, upper right, upper left in the item's own
// frame.
TEST(DrawList, CornersFollowEveryParentsScaleAndRotation) {
    Scene s;
    // A 200 x 100 parent centred at (500, 400), stretched twice along its x and turned a quarter left;
    // its child of 10 x 20 sits with its lower-left corner on the parent's upper-right one.
    GameObject& parent = box(s.root, "Parent", {500, 400}, {200, 100});
    parent.rect.pivot = {0.5f, 0.5f};
    parent.rect.localScale = {2, 1, 1};
    parent.rect.rotation = 90;
    GameObject& child = box(parent, "Child", {0, 0}, {10, 20});
    child.rect.anchorMin = child.rect.anchorMax = {1, 1};
    child.AddComponent<Image>();

    // The parent carries no image, so it shapes the child's corners without adding an item of its
    // own.
    ASSERT_EQ(s.build().size(), 1u);
    const DrawItem& item = s.list[0];
    expectNear(item.corners[0], {450, 600});
    expectNear(item.corners[1], {450, 620});
    expectNear(item.corners[2], {430, 620});
    expectNear(item.corners[3], {430, 600});
    // The size stays in the item's own units, before any scale or rotation; only the corners carry
    // those.
    expectNear(item.size, {10, 20});

    // Deeper and at odd angles the corners still span exactly what the engine reports as the rectangle.
    child.rect.rotation = 33;
    // An uneven scale above a rotated child skews it, so its outline is no longer a rectangle.
    // Only the four corners can describe such a shape, not a position, a size and an angle.
    child.rect.localScale = {0.5f, 3, 1};
    GameObject& grandchild = box(child, "Grandchild", {4, -7}, {30, 12});
    grandchild.rect.rotation = -71;
    grandchild.rect.pivot = {0.2f, 0.9f};
    grandchild.AddComponent<Image>();
    ASSERT_EQ(s.build().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "the child" : "the grandchild");
        Rect r = (i == 0 ? child : grandchild).worldRect();
        // Starts inside out, so the first corner sets both ends. The result is the upright box
        // around the four corners, which is what worldRect is compared with.
        Rect spanned{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
        for (Vec2 c : s.list[i].corners) {
            spanned.min = {std::min(spanned.min.x, c.x), std::min(spanned.min.y, c.y)};
            spanned.max = {std::max(spanned.max.x, c.x), std::max(spanned.max.y, c.y)};
        }
        expectNear(spanned.min, r.min);
        expectNear(spanned.max, r.max);
    }
}

// Each object left out has a tag or a reason of its own, so a wrong list shows which rule failed.
// A fully clear colour, an inactive object or parent, a disabled component, a fill of zero, an
// empty text and a sprite renderer without a sprite all yield no item. An Image without a sprite
// is still drawn.
TEST(DrawList, HierarchyOrderShownObjectsAndVisibleWidgetsOnly) {
    Scene s;
    GameObject& kept = s.image(s.root, "Kept", 0.9f).gameObject();
    GameObject& a = s.image(s.root, "A", 0.1f).gameObject();
    s.image(a, "AChild", 0.2f);
    s.image(s.root, "Clear", 0.3f).color.a = 0;
    s.image(s.root, "Hidden", 0.4f).gameObject().SetActive(false);
    GameObject& hiddenParent = s.root.AddChild("HiddenParent");
    s.image(hiddenParent, "UnderHidden", 0.45f);
    hiddenParent.SetActive(false);
    s.image(s.root, "Disabled", 0.5f).setEnabled(false);
    Image& emptied = s.image(s.root, "Emptied", 0.55f);
    emptied.fillMethod = FillMethod::Radial;
    emptied.fillAmount = 0;
    s.image(s.root, "Unfilled", 0.56f).fillAmount = 0;  // the amount counts only with a fill method
    // Two widgets share this object: the image is expected in the list, while the empty text
    // beside it adds nothing.
    s.image(s.root, "Empty", 0.57f).gameObject().AddComponent<Text>().text = "";
    Text& text = box(s.root, "Label", {0, 0}, {50, 50}).AddComponent<Text>();
    text.text = "hello";
    text.color = {0.6f, 0, 0, 1};
    box(s.root, "NoPicture", {0, 0}, {50, 50}).AddComponent<SpriteRenderer>();
    TextMesh& mesh = box(s.root, "World", {0, 0}, {50, 50}).AddComponent<TextMesh>();
    mesh.text = "world";
    mesh.color = {0.7f, 0, 0, 1};
    // This object was made first yet is expected last, so the kept objects' place does not come
    // from the order of creation.
    s.engine.DontDestroyOnLoad(kept);

    // Children over their parent, later siblings over earlier ones, the kept objects over the scene.
    EXPECT_EQ(s.tags(), (std::vector<float>{0.1f, 0.2f, 0.56f, 0.57f, 0.6f, 0.7f, 0.9f}));
    const DrawItem& label = s.list[4];
    EXPECT_EQ(label.kind, DrawKind::Text);
    EXPECT_EQ(label.text, "hello");
    // The test sets no font size, so this is the default of Text.
    EXPECT_EQ(label.fontSize, 36);
    EXPECT_EQ(s.list[5].text, "world");
}

// The three factors multiply channel by channel. Colour times material gives 0.5, 0.25, 0.5 and
// 0.8 here; a pressed button then brings red to 0.25, and a disabled state brings alpha to 0.4.
TEST(DrawList, ImageColourIsColourTimesMaterialTimesItsButtonsState) {
    struct Case {
        const char* what;
        std::function<void(Scene&, GameObject&)> act;
        Color state;  // the button colour expected to tint the image
    };
    // Every state has its own red, and none is 1, so a wrongly chosen state, or no tint at all,
    // shows in the red channel. The disabled one also halves alpha.
    const ButtonColors c{{0.9f, 1, 1, 1}, {0.8f, 1, 1, 1}, {0.5f, 1, 1, 1}, {0.7f, 1, 1, 1}, {0.3f, 1, 1, 0.5f}};
    // The first point is the middle of the button, which spans 100 to 300; the second is well
    // outside it.
    Vec2 on{200, 200}, off{1500, 900};
    const std::vector<Case> cases = {
        {"untouched", [&](Scene& s, GameObject&) { s.engine.input().pointerMove(off); }, c.normal},
        {"the mouse over it", [&](Scene& s, GameObject&) { s.engine.input().pointerMove(on); }, c.highlighted},
        {"a phone has no pointer hovering",
         [&](Scene& s, GameObject&) {
             s.engine.input().deviceType = DeviceType::Handheld;
             s.engine.input().pointerMove(on);
         },
         c.normal},
        {"held down after a press on it, which selected it too",
         [&](Scene& s, GameObject&) {
             s.engine.input().pointerPress(on);
             s.engine.frame(1 / 60.f);
         },
         c.pressed},
        {"pressed, then dragged off: selected by the press, which a finger does not see",
         [&](Scene& s, GameObject&) {
             // The frame between press and move puts them in separate frames, so the press has
             // taken effect before the pointer leaves.
             s.engine.input().pointerPress(on);
             s.engine.frame(1 / 60.f);
             s.engine.input().pointerMove(off);
         },
         c.normal},
        {"held after a press elsewhere, then moved over it",
         [&](Scene& s, GameObject&) {
             // A press belongs to the place where it began: moving over the button while still
             // held makes it neither pressed nor highlighted.
             s.engine.input().pointerPress(off);
             s.engine.frame(1 / 60.f);
             s.engine.input().pointerMove(on);
         },
         c.normal},
        {"selected by the event system, with the keys in use",
         [&](Scene& s, GameObject& b) {
             s.engine.input().pointerMove(off);
             // Makes the keys the input in use. The next case makes the same selection without
             // this call and gets the normal colour, so selection alone does not tint.
             s.engine.uiNavigation().keyUsed();
             s.engine.eventSystem()->SetSelectedGameObject(&b);
         },
         c.selected},
        {"selected by the event system, with the pointer in use",
         [&](Scene& s, GameObject& b) {
             s.engine.input().pointerMove(off);
             s.engine.eventSystem()->SetSelectedGameObject(&b);
         },
         c.normal},
        {"not interactable, though pressed",
         [&](Scene& s, GameObject& b) {
             // Not being interactable outranks the press. Compare the next case, where the Button
             // component itself is off and the factor is plain white instead of the disabled
             // colour.
             b.GetComponent<Button>()->interactable = false;
             s.engine.input().pointerPress(on);
         },
         c.disabled},
        {"a disabled button does not tint",
         [&](Scene& s, GameObject& b) {
             b.GetComponent<Button>()->setEnabled(false);
             s.engine.input().pointerPress(on);
         },
         Color::white()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new scene for each case keeps one case's pointer, selection and device type from
        // reaching the next.
        Scene s;
        s.root.AddChild("EventSystem").AddComponent<EventSystem>();
        Image& image = s.image(s.root, "Button", 0.5f);
        image.color = {0.5f, 0.5f, 1, 1};
        image.materialColor = {1, 0.5f, 0.5f, 0.8f};
        image.gameObject().AddComponent<Button>().colors = c;
        s.engine.frame(1 / 60.f);
        k.act(s, image.gameObject());
        ASSERT_EQ(s.build().size(), 1u);
        Color got = s.list[0].color;
        EXPECT_FLOAT_EQ(got.r, 0.5f * k.state.r);
        EXPECT_FLOAT_EQ(got.g, 0.25f * k.state.g);
        EXPECT_FLOAT_EQ(got.b, 0.5f * k.state.b);
        EXPECT_FLOAT_EQ(got.a, 0.8f * k.state.a);
    }
}

// Each axis shrinks by its own factor, the item's size over the sum of its two borders, and only
// when they do not fit. At width 6, left 8 and right 4 need 12, so both are halved to 4 and 2
// while top and bottom stay 6 and 2. At height 4, top 6 and bottom 2 need 8 and become 3 and 1.
TEST(DrawList, ASlicedPictureCarriesItsBorderOnTheCanvasNeverWiderThanItself) {
    struct Case {
        const char* what;
        Vec2 size;
        FillMethod fill;
        SpriteBorder border;  // expected, canvas units: left, top, right, bottom
    };
    // 16, 12, 8 and 4 picture pixels at two pixels per unit.
    const std::vector<Case> cases = {
        {"room to spare", {200, 100}, FillMethod::None, {8, 6, 4, 2}},
        {"narrower than both sides: each shrinks alike", {6, 100}, FillMethod::None, {4, 6, 2, 2}},
        {"lower than both: the same up", {200, 4}, FillMethod::None, {8, 3, 4, 1}},
        {"exactly as wide as both: no middle", {12, 8}, FillMethod::None, {8, 6, 4, 2}},
        {"a straight fill keeps the slicing", {200, 100}, FillMethod::Vertical, {8, 6, 4, 2}},
        {"a radial fill draws it whole", {200, 100}, FillMethod::Radial, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        Image& image = box(s.root, "Card", {0, 0}, c.size).AddComponent<Image>();
        image.sprite = slicedSprite({16, 12, 8, 4}, 2);
        image.fillMethod = c.fill;
        ASSERT_EQ(s.build().size(), 1u);
        EXPECT_EQ(s.list[0].border, c.border);
    }

    // Only an Image slices, and an item that takes over a sliced one's storage is not sliced.
    Scene s;
    Image& card = box(s.root, "Card", {0, 0}, {200, 100}).AddComponent<Image>();
    card.sprite = slicedSprite({16, 12, 8, 4}, 2);
    s.build();
    // Hiding the card frees the first place in the list for the sprite renderer. Both use the same
    // sprite, so a border found there could only be left over or wrongly computed.
    card.gameObject().SetActive(false);
    box(s.root, "World", {0, 0}, {200, 100}).AddComponent<SpriteRenderer>().sprite = card.sprite;
    ASSERT_EQ(s.build().size(), 1u);
    EXPECT_TRUE(s.list[0].border.empty());
}

// The scale works about the centre (200, 200) although the pivot is at the lower left: 100 becomes
// 200 - 100 * 0.9 = 110, and 300 becomes 290. The icon shrinks about that same point, not its own
// centre, so its 100 to 150 becomes 110 to 155.
TEST(DrawList, APressedButtonDrawsItselfAndItsChildrenSmallerAboutItsCentre) {
    Scene s;
    Image& image = s.image(s.root, "Button", 0.5f);  // 100..300 both ways, its pivot at its lower left
    Button& button = image.gameObject().AddComponent<Button>();
    button.pressedScale = 0.9f;
    box(image.gameObject(), "Icon", {0, 0}, {50, 50}).AddComponent<Image>();
    // Moved aside so that it does not overlap the button, and the press can only land on the
    // latter.
    s.image(s.root, "Beside", 0.7f).gameObject().rect.anchoredPosition = {400, 100};
    s.engine.frame(1 / 60.f);

    // Held on its edge, inside the button but outside what is drawn: still pressed, the press reaches it.
    Vec2 edge{103, 200};
    s.engine.input().pointerPress(edge);
    s.engine.frame(1 / 60.f);
    EXPECT_EQ(buttonAt(s.engine, edge), &button);
    ASSERT_EQ(s.build().size(), 3u);
    expectCorners(s.list[0], {110, 110}, {290, 290});
    expectCorners(s.list[1], {110, 110}, {155, 155});
    expectCorners(s.list[2], {400, 100}, {600, 300});  // a sibling is not pressed
    EXPECT_EQ(s.list[0].size, (Vec2{200, 200}));       // laid out at its own size, drawn smaller

    // Dragged off it, or let go: back to its size.
    s.engine.input().pointerMove({1500, 900});
    // No frame runs after the move, so the list has to take the pointer's place as it is at the
    // time of building.
    s.build();
    expectCorners(s.list[0], {100, 100}, {300, 300});
}

// The ring is an extra item placed after the selected object's children and before its next
// sibling. It needs a ring sprite, a selected object that is shown, and the keys as the input in
// use.
TEST(DrawList, TheSelectedObjectIsRingedOverItsChildren) {
    Scene s;
    EventSystem& events = s.root.AddChild("EventSystem").AddComponent<EventSystem>();
    GameObject& first = s.image(s.root, "First", 0.1f).gameObject();
    s.image(first, "Label", 0.2f);
    GameObject& second = s.image(s.root, "Second", 0.3f).gameObject();
    second.rect.anchoredPosition = {400, 100};
    s.engine.frame(1 / 60.f);
    events.SetSelectedGameObject(&first);
    s.engine.uiNavigation().keyUsed();
    EXPECT_EQ(s.tags(), (std::vector<float>{0.1f, 0.2f, 0.3f}));  // no ring picture: as before

    events.selectionRing = slicedSprite({20, 20, 20, 20}, 2);
    // The third tag is the ring's own red, which happens to equal that of First; the sprite and
    // colour checks below tell them apart.
    ASSERT_EQ(s.tags(), (std::vector<float>{0.1f, 0.2f, 0.1f, 0.3f}));
    const DrawItem& ring = s.list[2];
    EXPECT_EQ(ring.sprite, events.selectionRing);
    EXPECT_EQ(ring.color, (Color{0.1f, 0.35f, 0.95f, 1}));
    // The default outset is 12 on every side: 100 to 300 becomes 88 to 312, and the size grows by
    // twice that, from 200 to 224.
    expectCorners(ring, {88, 88}, {312, 312});
    EXPECT_EQ(ring.size, (Vec2{224, 224}));
    EXPECT_EQ(ring.border, (SpriteBorder{10, 10, 10, 10}));

    events.selectionRingOutset = 4;
    events.SetSelectedGameObject(&second);
    ASSERT_EQ(s.tags(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f}));
    // With an outset of 4, the second object's 400 to 600 by 100 to 300 becomes 396 to 604 by 96
    // to 304.
    expectCorners(s.list[3], {396, 96}, {604, 304});

    s.engine.uiNavigation().pointerUsed();
    EXPECT_EQ(s.tags(), (std::vector<float>{0.1f, 0.2f, 0.3f})) << "a finger in use sees no ring";
    // The selection outlasted the pointer's use. Turning back to the keys first means that the
    // ring missing below is due to the hidden object alone.
    s.engine.uiNavigation().keyUsed();

    second.SetActive(false);
    EXPECT_EQ(s.tags(), (std::vector<float>{0.1f, 0.2f}));
}

// Equality has to cover text, colour, place, fill and the number of items, since a change in one
// of these alone must make two lists differ.
TEST(DrawList, AnIdleFrameEqualsTheLastAndAnyChangeDoesNot) {
    Scene s;
    Image& image = s.image(s.root, "Panel", 0.5f);
    Text& text = box(image.gameObject(), "Label", {0, 0}, {50, 50}).AddComponent<Text>();
    // A short string would live inside the item itself, and its address would say nothing about
    // whether heap storage is reused.
    text.text = "a text too long to sit inside a string's own small buffer";
    DrawList last;
    buildDrawList(s.engine, last);
    s.engine.frame(1 / 60.f);
    EXPECT_TRUE(s.build() == last);
    // Once warm, building again reuses the items' storage, strings included.
    const char* buffer = s.list[1].text.data();
    s.engine.frame(1 / 60.f);
    s.build();
    EXPECT_EQ(s.list[1].text.data(), buffer);

    // The changes pile up on one scene, so their order matters: the label is hidden last, because
    // its text has to be visible for the first change to count.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a text", [&] { text.text = "another"; }},
        {"a colour", [&] { image.color.a = 0.5f; }},
        {"a place", [&] { image.gameObject().rect.anchoredPosition.x += 1; }},
        {"a fill", [&] { image.fillMethod = FillMethod::Horizontal; }},
        {"an object hidden", [&] { text.gameObject().SetActive(false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Taken again before each change, so the comparison sees that one change and not the ones
        // before it.
        buildDrawList(s.engine, last);
        change();
        EXPECT_FALSE(s.build() == last);
    }
}

}  // namespace
}  // namespace tiga
