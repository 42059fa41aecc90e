// Painting a frame in parts: the window painted again only where the draw lists differ must end up
// exactly as the same frame painted whole, pixel for pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/draw_list_diff.h"
#include "platform/widgets.h"
#include "tests/support/box.h"
#include "tests/support/painted_screen.h"

namespace tiga {
namespace {

// A quiz-like screen smaller than the canvas, so that every picture is scaled: a tinted backdrop, a sliced
// card with a clock's radial fill on it, a button, a text that runs out of its box and a turned picture.
// SDL scales a clipped copy a little differently from a whole one, so the pictures under a change are
// where a part painted carelessly would show.
struct QuizScreen : PaintedScreen {
    QuizScreen() : PaintedScreen(TIGA_TEST_CONTENT, 400, 225) {
        // Tinted, as every scene's backdrop is: an opaque picture drawn from a copy with the tint in it.
        picture("Backdrop", {0, 0}, {1920, 1080}, "images/ui/backdrop").color = {0.8f, 0.9f, 1, 1};
        picture("Card", {300, 300}, {1000, 500}, "images/ui/card");
        button = &picture("Button", {400, 100}, {600, 150}, "images/ui/button");
        clock = &picture("Clock", {1050, 570}, {200, 200}, "images/ui/disc");
        clock->fillMethod = FillMethod::Radial;
        clock->fillAmount = 0.8f;
        turned = &picture("Turned", {1400, 300}, {300, 200}, "images/ui/card");
        turned->gameObject().rect.rotation = 20;
        question = &box(root, "Question", {350, 500}, {900, 60}).AddComponent<Text>();
        question->text = "Which planet is the largest of all the planets that go round the Sun?";
        question->fontSize = 60;
        question->color = {0.1f, 0.1f, 0.2f, 1};
    }
    Image& picture(const std::string& name, Vec2 at, Vec2 size, const std::string& sprite) {
        Image& i = box(root, name, at, size).AddComponent<Image>();
        i.sprite = engine.resources().sprite(sprite);
        return i;
    }
    std::vector<PixelRect> boundsOf(const DrawList& l) {
        std::vector<PixelRect> out;
        for (const DrawItem& item : l) out.push_back(painter.bounds(item, view, l));
        return out;
    }
    // The first pixel where two screens differ, or "" when none does.
    std::string firstDifference(const QuizScreen& other) const {
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                SDL_Color a = pixel(x, y), b = other.pixel(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b)
                    return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.r) + " " +
                           std::to_string(a.g) + " " + std::to_string(a.b) + " against " + std::to_string(b.r) +
                           " " + std::to_string(b.g) + " " + std::to_string(b.b);
            }
        return "";
    }

    Image* button;
    Image* clock;
    Image* turned;
    Text* question;
};

TEST(PartialPaint, AFramePaintedInPartsEqualsTheSameFramePaintedWhole) {
    struct Case {
        const char* name;
        std::function<void(QuizScreen&)> change;
    };
    const Case cases[] = {
        {"the clock runs down", [](QuizScreen& s) { s.clock->fillAmount = 0.55f; }},
        {"the button is pressed", [](QuizScreen& s) { s.button->color = {0.8f, 0.8f, 0.8f, 1}; }},
        {"the question's overflowing text changes",
         [](QuizScreen& s) { s.question->text = "Which animal is the tallest of all, with its long neck and legs?"; }},
        {"the turned picture moves", [](QuizScreen& s) { s.turned->gameObject().rect.anchoredPosition = {1450, 150}; }},
        {"the card goes", [](QuizScreen& s) { s.engine.Find("Card")->SetActive(false); }},
    };
    for (const Case& c : cases) {
        // What the window shows: the first frame whole, then the second in parts over it.
        QuizScreen window;
        window.paint();
        DrawList before = window.list;
        std::vector<PixelRect> beforeBounds = window.boundsOf(before);
        c.change(window);
        DrawList after;
        buildDrawList(window.engine, after);
        DrawListChange change = compareDrawLists(before, after);
        std::vector<PixelRect> afterBounds = window.boundsOf(after);
        PixelRect whole{0, 0, window.surface->w, window.surface->h};
        std::vector<PixelRect> parts = rectsToRepaint(change, beforeBounds, afterBounds, whole);
        ASSERT_FALSE(parts.empty()) << c.name;
        ASSERT_FALSE(parts.size() == 1 && parts[0] == whole) << c.name << ": a part, not the whole window";
        window.painter.paintParts(after, window.view, afterBounds, parts, change.sameAs);
        SDL_RenderFlush(window.renderer.get());

        // The second frame painted whole on a screen of its own.
        QuizScreen fresh;
        c.change(fresh);
        fresh.paint();
        ASSERT_EQ(fresh.list.size(), after.size()) << c.name;
        EXPECT_EQ(window.firstDifference(fresh), "") << c.name;
    }
}

}  // namespace
}  // namespace tiga
