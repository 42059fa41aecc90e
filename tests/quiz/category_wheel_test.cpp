// The category wheel: its slices, its turn to the category played next, the hand-over of each category's
// questions, the whole game's victory after the last category to play, and the set-ups it refuses.
#include <cmath>
#include <numbers>

#include "quiz/zuvo_category_selector.h"
#include "tests/support/engine_reads.h"
#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

// Plays quiz scenes that have a category wheel and checks the slices, the wheel's turn, the
// questions handed to the controller and the two kinds of victory. A test changes the selector's
// settings first and then calls begin, whose one frame runs the set-up; settings changed later
// come too late for it. From there a round goes from the start button through the answers to a
// victory screen, and from the controller's screen back to the wheel. Tests that compare several
// set-ups make a WheelScene for each, because a scene is set up only once.
const std::string kWheel = "CategoryCanvas/CategoryWheel/WheelHolder/Wheel";
const std::string kTemplate = kWheel + "/Category";

// Degrees brought into [0, 360), so that a wheel that spun twice round reads as where it rests.
float normalised(float degrees) {
    // fmod keeps the sign of its input: -450 gives -90, and adding 360 makes it 270.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360;
    // Rounding can leave a wheel at rest at 359.995 instead of 0. Both are the same place, but a
    // comparison with 0 would see them almost a full turn apart.
    return d > 359.99f ? 0 : d;
}

// Added up the hierarchy, as the canvas shows it.
float canvasTurn(const GameObject& object) {
    float degrees = 0;
    // A slice turned by 90 on a wheel turned by -90 adds up to 0, which is straight up. The
    // scene's root is left out of the sum.
    for (const GameObject* o = &object; !o->isSceneRoot(); o = o->parent()) degrees += o->rect.rotation;
    return normalised(degrees);
}

// CategoryQuiz: the wheel screen starts the quiz; each category's questions are answered "right" (one each in
// the scene, two in Planets' document); the controller's victory screen is "CategoryDone", the selector's "Victory".
struct WheelScene : QuizScene {
    // The selector is looked up as soon as the scene is loaded and before any frame, so that tests
    // can still change what its set-up will read.
    explicit WheelScene(const std::string& scene = "CategoryQuiz") : QuizScene(scene) {
        selector = engine.findByPath("CategoryCanvas")->GetComponent<ZuvoCategorySelector>();
    }
    ZuvoCategorySelector* selector = nullptr;

    Category* category(const std::string& name) { return engine.findByPath("Categories/" + name)->GetComponent<Category>(); }
    // The first `n` of the seven categories of the scene, in their order there.
    void offer(size_t n) {
        selector->categories.clear();
        GameObject* all = engine.findByPath("Categories");
        // The order matters: without randomize, the first child offered is the first category
        // played.
        for (size_t i = 0; i < n; ++i) selector->categories.emplace_back(all->childAt(i)->GetComponent<Category>());
    }
    // The first frame: the controller shows the wheel screen, and the selector sets up.
    void begin() { play(1); }
    // Long enough for the spin to end, so that angles measured on the canvas are those of a wheel
    // at rest.
    void spinOut() { seconds(1.1f); }
    // Slices are named from 1 and counted here from 0: slice(0) is "Category1". Null when there is
    // no such slice, which tests use to show that none was made.
    GameObject* slice(int i) { return engine.findByPath(kTemplate + std::to_string(i + 1)); }
    // Where a point of the wheel lies, as an angle about the wheel's centre from straight up (the pointer).
    float angleOf(const GameObject& o) {
        Vec2 d = o.worldPosition() - engine.findByPath("CategoryCanvas/CategoryWheel")->worldPosition();
        // atan2 counts from the right, and taking off 90 makes straight up the zero: a point above
        // the centre gives 90 - 90 = 0, one to its left 180 - 90 = 90.
        return normalised(std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float> - 90);
    }
    void press(const std::string& path) { engine.findByPath(path)->GetComponent<Button>()->Press(); }
    // The wheel's start button, then every question of the category answered right; returns the first asked.
    std::string playCategory() {
        press("CategoryCanvas/ButtonStart");
        // The question is read only once one has been asked; otherwise the words in brackets show
        // up in the failed comparison.
        std::string asked = untilAsked() ? quiz->question()->question : "(nothing asked)";
        // One right answer for each question in the list handed over, so a category with two
        // questions gets two.
        playMatch(std::vector<std::string>(quiz->questions->size(), "r"));
        return asked;
    }
    // The controller's victory screen leads back to the wheel.
    void backToTheWheel() {
        press("CategoryDone/ButtonNext");
        play(1);
    }
};

class CategoryWheel : public SceneTest<WheelScene> {};

TEST_F(CategoryWheel, EachCategoryGetsASliceWholeDegreesApartWithItsIconHalfASliceOn) {
    // The angle is cut to whole degrees and the fill is not. For seven categories 360 / 7 = 51.43
    // becomes 51, half of that turns the icon by 25.5, and the fill stays 1/7.
    struct Case {
        size_t categories;
        float angle, fill, iconTurn;
    } cases[] = {{4, 90, 0.25f, 45}, {7, 51, 1.0f / 7, 25.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.categories) + " categories");
        WheelScene s;
        s.offer(c.categories);
        s.begin();
        s.spinOut();
        EXPECT_EQ(s.selector->sliceAngle, c.angle);
        EXPECT_FLOAT_EQ(s.selector->sliceSize, c.fill);
        for (size_t i = 0; i < c.categories; ++i) {
            SCOPED_TRACE("slice " + std::to_string(i));
            GameObject* slice = s.slice(static_cast<int>(i));
            ASSERT_NE(slice, nullptr);
            Category& category = *s.selector->categories[i];
            // The category keeps a link to the slice made for it.
            EXPECT_EQ(category.categoryObject.get(), slice);
            EXPECT_TRUE(slice->activeInHierarchy());
            auto* fill = slice->child("Slice")->GetComponent<Image>();
            EXPECT_EQ(fill->color, category.categoryColor);
            EXPECT_FLOAT_EQ(fill->fillAmount, c.fill);
            EXPECT_EQ(s.text(kTemplate + std::to_string(i + 1) + "/Text"), category.categoryName);
            float drawnAt = static_cast<float>(i) * c.angle;
            // Right after set-up the wheel rests on the first category with no turn of its own, so
            // slice i shows at i times the angle: for seven categories the last stands at 6 * 51 =
            // 306.
            EXPECT_NEAR(canvasTurn(*slice), drawnAt, 1e-3);
            // The slice's label is measured, because it lies away from the centre and so has a
            // direction.
            EXPECT_NEAR(s.angleOf(*slice->child("Text")), drawnAt, 1e-2) << "the slice turns about the wheel's centre";
            GameObject& icon = *slice->child("Icon");
            EXPECT_EQ(icon.GetComponent<Image>()->sprite, category.categoryIcon);
            EXPECT_NEAR(s.angleOf(icon), drawnAt + c.iconTurn, 1e-2) << "the icon moves half a slice on";
            EXPECT_NEAR(canvasTurn(icon), drawnAt + c.iconTurn, 1e-3) << "and turns with it";
        }
        EXPECT_EQ(s.slice(static_cast<int>(c.categories)), nullptr);
        EXPECT_FALSE(s.shown(kTemplate)) << "the template is found by its path, and hidden";
    }
}

TEST_F(CategoryWheel, SlicesAreDrawnOnTheCanvasWhateverTheWheelsTurnThen) {
    offer(4);
    // Set before begin, so the slices are made on a wheel that is already turned. Slice 0 needs a
    // turn of -30 of its own to be drawn at 0, and shows at 330 once the wheel has gone back to 0.
    engine.findByPath(kWheel)->rect.rotation = 30;
    begin();
    spinOut();
    // Drawn at 0, 90, 180, 270 while the wheel stood at 30; its turn to the first category took 30 off them.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(canvasTurn(*slice(i)), normalised(i * 90.0f - 30), 1e-3) << i;
}

TEST_F(CategoryWheel, AStartedCategoryLeavesTheWheelWhichRestsOnTheNextUnderThePointer) {
    offer(4);
    begin();
    spinOut();
    float restingAt[4];
    // These are the slices' own rotations, without the wheel's, so they can be compared unchanged
    // after the wheel has turned.
    for (int i = 0; i < 4; ++i) restingAt[i] = slice(i)->rect.rotation;

    EXPECT_EQ(playCategory(), "Animals question");
    EXPECT_FALSE(slice(0)->activeSelf());
    EXPECT_TRUE(category("Animals")->alreadyUsed);
    // The index has already moved on when the category's game is over, before the wheel is shown
    // again.
    EXPECT_EQ(selector->currentCategory, 1);
    backToTheWheel();
    auto* spin = engine.findByPath("CategoryCanvas/CategoryWheel")->GetComponent<Animation>();
    EXPECT_TRUE(spin->isPlaying()) << "the wheel spins each time its screen shows";
    // Minus the index times the angle: -(1 * 90). The Animation sits on CategoryWheel further up,
    // so the wheel's own rotation holds its final value while the spin still runs.
    EXPECT_EQ(engine.findByPath(kWheel)->rect.rotation, -90);
    EXPECT_EQ(quiz->questions, category("Colours")->questions);
    spinOut();
    EXPECT_FALSE(spin->isPlaying());
    // The second slice was drawn at 90 and the wheel stands at -90, which adds up to 0.
    EXPECT_NEAR(angleOf(*slice(1)->child("Text")), 0, 1e-2) << "the second category comes to rest under the pointer";
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(slice(i)->activeSelf()) << i;
        EXPECT_EQ(slice(i)->rect.rotation, restingAt[i]) << "slice " << i << " stays where it was drawn";
        EXPECT_FALSE(selector->categories[static_cast<size_t>(i)]->alreadyUsed) << i;
    }
    // The index and the argument are made to differ here, 1 against 2, to show which of them each
    // effect follows.
    selector->SetCategory(2);
    EXPECT_EQ(engine.findByPath(kWheel)->rect.rotation, -90) << "the wheel goes by currentCategory, not by the argument";
    EXPECT_EQ(quiz->questions, category("Numbers")->questions) << "the argument's questions are handed over";
}

TEST_F(CategoryWheel, TheLastCategoryToPlayEndsInTheSelectorsVictory) {
    // The rest of the test relies on these two settings of the scene: the game is won after three
    // categories, with two of the five not played.
    ASSERT_EQ(selector->categories.size(), 5u);
    ASSERT_EQ(selector->categoriesToVictory, 3);
    begin();
    const char* asked[] = {"Animals question", "Colours question", "Numbers question"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("category " + std::to_string(k + 1));
        EXPECT_EQ(playCategory(), asked[k]) << "without randomize the list order is played";
        EXPECT_TRUE(shown("CategoryDone"));
        EXPECT_FALSE(shown("Victory"));
        // The two victories are told apart by their sounds: answers/mars belongs to the
        // controller, questions/spider to the selector.
        EXPECT_EQ(timesPlayed(engine, "answers/mars"), k + 1) << "the controller's own victory sound";
        EXPECT_EQ(timesPlayed(engine, "questions/spider"), 0);
        backToTheWheel();
        EXPECT_TRUE(shown("CategoryCanvas"));
    }
    EXPECT_EQ(playCategory(), asked[2]);
    EXPECT_TRUE(shown("Victory"));
    EXPECT_FALSE(shown("CategoryDone"));
    EXPECT_EQ(timesPlayed(engine, "questions/spider"), 1);
    // Still 2 after the third category: the selector's victory takes the place of the controller's
    // and is not added to it.
    EXPECT_EQ(timesPlayed(engine, "answers/mars"), 2);
    EXPECT_TRUE(loggedProblems(engine).empty()) << ::testing::PrintToString(loggedProblems(engine));
}

TEST_F(CategoryWheel, RandomizeShufflesTheListOnceWithTheEnginesDraws) {
    for (uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        WheelScene s;
        s.selector->randomize = true;
        // Seeded after the scene is loaded and just before its first frame, so the set-up starts
        // from the first draw of this seed.
        s.engine.random().InitState(seed);
        std::vector<Ref<Category>> expected = s.selector->categories;
        Random same(seed);
        // A second generator with the same seed gives the same order only if the selector shuffles
        // once and nothing draws before it in that frame.
        shuffle(expected, same);
        ASSERT_NE(expected, s.selector->categories) << "a seed that leaves the order as it was tells nothing";
        s.begin();
        EXPECT_EQ(s.selector->categories, expected);
        EXPECT_EQ(s.quiz->questions, expected[0]->questions) << "the first of the shuffled list is handed over";
        EXPECT_EQ(s.slice(0)->child("Text")->GetComponent<Text>()->text, expected[0]->categoryName);
    }
}

TEST_F(CategoryWheel, TooManyOrTooFewCategoriesToVictoryAreBroughtIntoTheList) {
    // A number above the list's size comes down to that size, 5 to 4, and one below 1 goes up to
    // 1. Each is told in one warning.
    struct Case {
        int asked, played;
        std::string warning;
    } cases[] = {
        {5, 4, "ZuvoCategorySelector on CategoryCanvas: categoriesToVictory is 5 but only 4 categories are set; the game is won after the 4th"},
        {0, 1, "ZuvoCategorySelector on CategoryCanvas: categoriesToVictory is 0, below 1; the game is won after the 1st"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("categoriesToVictory " + std::to_string(c.asked));
        WheelScene s;
        s.offer(4);
        s.selector->categoriesToVictory = c.asked;
        s.begin();
        EXPECT_EQ(loggedProblems(s.engine), std::vector<std::string>{c.warning});
        // The corrected number is written back into the setting itself.
        EXPECT_EQ(s.selector->categoriesToVictory, c.played);
        // Counting from 1 leaves the last category for after the loop: three are played here when
        // four lead to victory, none when one does.
        for (int k = 1; k < c.played; ++k) {
            s.playCategory();
            s.backToTheWheel();
        }
        s.playCategory();
        EXPECT_TRUE(s.shown("Victory")) << "the victory of category " << c.played << " ends the game";
        // Once only, so none of the categories before the last one ended the whole game.
        EXPECT_EQ(timesPlayed(s.engine, "questions/spider"), 1);
    }
}

TEST_F(CategoryWheel, PastTheLastCategoryNothingIsHandedOverOrStarted) {
    offer(1);
    selector->categoriesToVictory = 1;
    begin();
    playCategory();
    ASSERT_TRUE(shown("Victory"));
    QuestionList before = quiz->questions;
    // The list has one entry, so 1 is the first index past its end and -1 lies before its start.
    selector->SetCategory(1);
    selector->SetCategory(-1);
    EXPECT_EQ(quiz->questions, before) << "no index past the list is handed over";
    selector->StartGame();
    play(3);
    EXPECT_TRUE(quiz->isGameOver) << "no new game starts";
    EXPECT_EQ(selector->currentCategory, 1);
    // The one line comes from StartGame; the two SetCategory calls outside the list leave nothing
    // in the log.
    EXPECT_EQ(loggedProblems(engine),
              std::vector<std::string>{"ZuvoCategorySelector on CategoryCanvas: every category has been played, so StartGame starts nothing"});
}

TEST_F(CategoryWheel, WithoutCategoriesTheWheelSaysSoAndStaysEmpty) {
    QuestionList own = quiz->questions;
    selector->categories.clear();
    begin();
    // Read before SetCategory and StartGame are called below, so this covers what the set-up says
    // and not what those two may add.
    EXPECT_EQ(loggedProblems(engine),
              std::vector<std::string>{"ZuvoCategorySelector on CategoryCanvas: no categories are set, so the wheel has nothing to offer"});
    EXPECT_EQ(engine.findByPath(kWheel)->childCount(), 1u) << "no slices, only the template";
    EXPECT_FALSE(shown(kTemplate));
    // With no categories there is nothing to divide the circle by, and the angle stays 0.
    EXPECT_EQ(selector->sliceAngle, 0);
    // In an empty list even index 0 is past the end, so the controller keeps the questions it had.
    selector->SetCategory(0);
    selector->StartGame();
    play(3);
    EXPECT_EQ(quiz->questions, own);
    EXPECT_FALSE(shown("CategoryDone")) << "the controller was not started on its own empty list";
    EXPECT_EQ(selector->currentCategory, 0);
}

TEST_F(CategoryWheel, AnEntryThatNamesNoCategoryIsDropped) {
    offer(3);
    // The empty entry goes between the first and the second category, so dropping it has to close
    // a gap in the middle.
    selector->categories.insert(selector->categories.begin() + 1, nullptr);
    begin();
    EXPECT_EQ(loggedProblems(engine),
              std::vector<std::string>{"ZuvoCategorySelector on CategoryCanvas: categories entry 1 names no category; it is dropped"});
    EXPECT_EQ(selector->categories.size(), 3u);
    // The circle is divided after the drop: 360 / 3 = 120, where four entries would have given 90.
    EXPECT_EQ(selector->sliceAngle, 120);
    EXPECT_EQ(text(kTemplate + "2/Text"), "Colours");
}

TEST_F(CategoryWheel, WithoutATemplateSliceTheQuestionsAreStillHandedOver) {
    // A new name hides the template from the search but leaves the object in place, which is why
    // the wheel still has one child below.
    engine.findByPath(kTemplate)->name = "Model";
    begin();
    EXPECT_EQ(quiz->questions, category("Animals")->questions);
    EXPECT_EQ(engine.findByPath(kWheel)->childCount(), 1u);
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "there is no template slice"));

    // Losing the wheel goes further than losing the template: set-up then stops before any
    // questions are handed over.
    WheelScene noWheel;
    QuestionList own = noWheel.quiz->questions;
    noWheel.engine.findByPath("CategoryCanvas/CategoryWheel")->name = "Roulette";
    noWheel.begin();
    EXPECT_EQ(noWheel.quiz->questions, own) << "without the wheel nothing is handed over";
    EXPECT_TRUE(noWheel.engine.log().contains(LogLevel::Error, "there is no \"CategoryWheel\""));
}

// What set-up finds by name and tag is a setting too: a scene wires a wheel and a controller of its own.
TEST_F(CategoryWheel, AWheelUnderAnotherNameIsTheOneTheSceneSets) {
    WheelScene s("RouletteQuiz");
    // The helpers slice and angleOf look under CategoryWheel, so this scene's paths are written
    // out here.
    const std::string wheel = "CategoryCanvas/Roulette/WheelHolder/Wheel";
    s.begin();
    EXPECT_TRUE(loggedProblems(s.engine).empty()) << ::testing::PrintToString(loggedProblems(s.engine));
    EXPECT_EQ(s.selector->categoryWheelObject.get(), s.engine.findByPath("CategoryCanvas/Roulette"));
    EXPECT_EQ(s.selector->wheelPointer.get(), s.engine.findByPath("CategoryCanvas/Roulette/Pointer"));
    EXPECT_EQ(s.engine.findByPath(wheel)->childCount(), 6u) << "the template and a slice for each of five categories";
    EXPECT_FALSE(s.shown(wheel + "/Category"));
    EXPECT_EQ(s.text(wheel + "/Category2/Text"), "Colours");
    EXPECT_EQ(s.quiz->questions, s.category("Animals")->questions);
    EXPECT_EQ(s.playCategory(), "Animals question");
    s.backToTheWheel();
    EXPECT_FALSE(s.shown(wheel + "/Category1"));
    // One step of five categories: -(360 / 5) = -72.
    EXPECT_EQ(s.engine.findByPath(wheel)->rect.rotation, -72);
    EXPECT_EQ(s.quiz->questions, s.category("Colours")->questions);
}

TEST_F(CategoryWheel, ACategoryDocumentIsLoadedBeforeTheFirstHandOver) {
    Category* planets = category("Planets");
    // Planets is put first because the first category's questions are handed over during set-up,
    // so its document has to be read by then.
    selector->categories = {planets, category("Animals")};
    selector->categoriesToVictory = 2;
    begin();
    // The scene gives Planets one question and the document two. Finding two, not three, shows
    // that the document's list replaces the scene's.
    ASSERT_EQ(planets->questions->size(), 2u);
    EXPECT_EQ((*planets->questions)[0].question, "Which planet is red?");
    EXPECT_EQ(quiz->questions, planets->questions);
    EXPECT_EQ(playCategory(), "Which planet is red?");
    EXPECT_TRUE(loggedProblems(engine).empty()) << ::testing::PrintToString(loggedProblems(engine));
}

TEST_F(CategoryWheel, ADocumentThatCannotBeReadIsNamedAndTheScenesListKept) {
    struct Case {
        std::string document, reason;
    } cases[] = {
        {"questions/missing.xml", "cannot open the file"},
        {"../scenes/Quiz.json", "not a path inside the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        WheelScene s;
        Category* planets = s.category("Planets");
        // Set before begin, because the document is read during set-up.
        planets->questionDocument = c.document;
        s.begin();
        std::vector<std::string> problems = loggedProblems(s.engine);
        ASSERT_EQ(problems.size(), 1u);
        // rfind from position 0 finds the words only at the very start, so the message may go on
        // after the reason with details that are not compared.
        EXPECT_EQ(problems[0].rfind("The category \"Planets\" can't read its question document \"" + c.document + "\": " + c.reason, 0), 0u)
            << problems[0];
        // The scene's single question is still there: a document that fails leaves the old list
        // whole, not emptied.
        ASSERT_EQ(planets->questions->size(), 1u);
        EXPECT_EQ((*planets->questions)[0].question, "Planets question");
    }
}

}  // namespace
}  // namespace tiga::test
