// A question's media: the picture's close-up and its reveal, the picture opened large, reading aloud
// again, sharing, and the question's text kept beside its picture.
#include "platform/draw_list.h"
#include "quiz/question_panel_layout.h"
#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

struct MediaScene : QuizScene {
    SpriteRef mars = engine.resources().sprite("images/planets/mars");
    SpriteRef other = std::make_shared<Sprite>();

    // Two questions with pictures and one without, asked in this order; the first is open on return.
    void pictureQuestions(float zoom) {
        quiz->imageCloseupZoom = zoom;
        quiz->randomizeQuestions = false;
        setQuestions({100, 200, 300});  // a bonus each, so that right answers go on to the next
        (*quiz->questions)[0].image = mars;
        (*quiz->questions)[1].image = other;
        ASSERT_TRUE(untilAsked());
    }
    RectTransform& picture() { return engine.findByPath("Panel/Image")->rect; }
    GameObject& large() { return *engine.findByPath("LargerImage"); }
    SpriteRef largeSprite() { return engine.findByPath("LargerImage/Image")->GetComponent<Image>()->sprite; }
};

class Media : public SceneTest<MediaScene> {};

TEST_F(Media, WithoutZoomThePictureKeepsTheOffsetsOfItsLayout) {
    engine.findByPath("Panel/Image")->rect.setOffsetMin({-3, -5});
    pictureQuestions(0);
    EXPECT_EQ(picture().offsetMin(), (Vec2{-3, -5}));
    answer(true);
    seconds(1.5f);
    EXPECT_EQ(picture().offsetMin(), (Vec2{-3, -5}));
}

TEST_F(Media, TheCloseUpOverhangsItsFrameAndEasesBackToFitExactlyAfterOneSecond) {
    pictureQuestions(40);
    EXPECT_EQ(picture().offsetMin(), (Vec2{-40, -40}));
    EXPECT_EQ(picture().offsetMax(), (Vec2{40, 40}));
    answer(true);
    float last = 40;
    for (int frame = 0; frame < 57; ++frame) {  // 0.95 s: the steps have not yet added up to a second
        play(1);
        float now = picture().offsetMax().x;
        EXPECT_LE(now, last) << "frame " << frame;
        last = now;
    }
    EXPECT_GT(picture().offsetMax().x, 0) << "still easing, not yet snapped";
    EXPECT_NEAR(picture().offsetMin().x, -picture().offsetMax().x, 1e-5) << "both corners alike";
    seconds(0.1f);
    EXPECT_EQ(picture().offsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(picture().offsetMax(), (Vec2{0, 0}));
}

TEST_F(Media, AStepOfAFifthOfASecondFitsThePictureAtTheFirstTick) {
    engine.setFixedDeltaTime(0.2f);
    pictureQuestions(40);
    answer(true);
    engine.frame(0.2f);
    EXPECT_EQ(picture().offsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(picture().offsetMax(), (Vec2{0, 0}));
}

TEST_F(Media, WhileTimeStandsStillTheRevealMakesNoProgress) {
    pictureQuestions(40);
    answer(true);
    engine.setTimeScale(0);
    seconds(2);
    EXPECT_EQ(picture().offsetMax(), (Vec2{40, 40}));
    engine.setTimeScale(1);
    seconds(1.1f);
    EXPECT_EQ(picture().offsetMax(), (Vec2{0, 0}));
}

TEST_F(Media, TheLargePictureShowsTheQuestionsPictureAndStaysForOneWithout) {
    pictureQuestions(0);
    EXPECT_FALSE(large().activeSelf()) << "hidden when the scene starts";
    EXPECT_TRUE(engine.findByPath("Panel")->GetComponent<Button>()->interactable);
    quiz->ShowLargerImage();
    quiz->ShowLargerImage();
    EXPECT_TRUE(large().activeSelf());
    EXPECT_EQ(largeSprite(), mars) << "twice: the same picture";
    EXPECT_FALSE(shown("LargerImage/Video"));

    answer(true);
    EXPECT_FALSE(large().activeSelf()) << "a result closes it";
    EXPECT_FALSE(engine.findByPath("Panel")->GetComponent<Button>()->interactable);
    seconds(1.5f);
    ASSERT_TRUE(untilAsked());
    answer(true);
    seconds(1.5f);
    ASSERT_TRUE(untilAsked());
    ASSERT_FALSE(quiz->question()->image);
    quiz->ShowLargerImage();
    EXPECT_TRUE(large().activeSelf());
    EXPECT_EQ(largeSprite(), mars) << "a question without a picture leaves the screen as it was";

    quiz->largerImageCanvas = nullptr;
    quiz->ShowLargerImage();  // no screen: nothing happens
}

TEST_F(Media, PronounceQueuesTheLastTextEachTimeAndNothingWhenThereIsNone) {
    setQuestions({100});
    ASSERT_TRUE(untilAsked());
    quiz->pronounce();
    EXPECT_TRUE(speech().spoken.empty());
    quiz->soundPronounceText = "What is this?";
    quiz->pronounce();
    quiz->pronounce();
    EXPECT_EQ(speech().spoken, (std::vector<std::string>{"What is this?", "What is this?"}));
}

TEST_F(Media, SharingWaitsForTheFrameAndChangesNothing) {
    setQuestions({100});
    ASSERT_TRUE(untilAsked());
    DrawList before, after;
    buildDrawList(engine, before);
    size_t routines = engine.scheduler().routineCount();
    quiz->shareScreenShot();
    EXPECT_EQ(engine.scheduler().routineCount(), routines + 1);
    engine.setTimeScale(0);  // the clock stands, so the frame draws what it drew
    play(1);
    buildDrawList(engine, after);
    EXPECT_TRUE(before == after);
    EXPECT_EQ(engine.scheduler().routineCount(), routines) << "it ends at the end of the frame";
}

// The panel's text and picture side by side: the text gives up the side the picture stands on.
TEST(QuestionPanelLayout, TheTextTakesTheRoomBesideThePicture) {
    struct Case {
        const char* what;
        float pictureX;  // the picture's centre in the panel, which is 1000 wide; the text spans 100..900
        float pictureY;
        bool shown;
        float left, right;  // the text's edges after the layout
    };
    const Case cases[] = {
        {"on the left", 100, 0, true, 200 + kTextPictureGap, 900},
        {"on the right", 900, 0, true, 100, 800 - kTextPictureGap},
        {"hidden", 100, 0, false, 100, 900},
        {"over the middle", 500, 0, true, 100, 900},
        {"below the text", 100, -400, true, 100, 900},
        {"clear of the text", -300, 0, true, 100, 900},
    };
    for (const Case& c : cases) {
        GameObject root("root");  // the scene's root: its children are placed on the canvas
        GameObject& panel = root.AddChild("Panel");
        panel.rect.sizeDelta = {1000, 300};
        GameObject& text = panel.AddChild("Text");
        text.rect.anchorMin = {0, 0};
        text.rect.anchorMax = {1, 1};
        text.rect.sizeDelta = {-200, 0};
        RectTransform scene = text.rect;
        GameObject& picture = panel.AddChild("Image");
        picture.rect.anchorMin = picture.rect.anchorMax = {0, 0.5f};
        picture.rect.anchoredPosition = {c.pictureX, c.pictureY};
        picture.rect.sizeDelta = {200, 200};
        picture.SetActive(c.shown);
        text.rect.sizeDelta = {50, 50};  // whatever a question before left: the scene's rectangle comes back

        placeTextBesidePicture(text, scene, &picture);
        Rect placed = text.localRect();
        EXPECT_FLOAT_EQ(placed.min.x + 500, c.left) << c.what;  // the panel's own space has its middle at 0
        EXPECT_FLOAT_EQ(placed.max.x + 500, c.right) << c.what;
    }
}

}  // namespace
}  // namespace tiga::test
