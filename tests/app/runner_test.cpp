// The scenario runner on a small menu: commands, each kind of expectation, failure lines and the summary.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/runner.h"
#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "platform/number_text.h"
#include "platform/object_ref_type.h"
#include "platform/widgets.h"

namespace tiga {
namespace {

// An element of Tally's list, there so that scenario lines can reach through a list into a record,
// as in players.0.lives. The names given in describe are the ones such a path uses.
struct Player {
    std::string name;
    int lives = 3;
    static constexpr std::string_view recordName = "player";
    static void describe(RecordBuilder<Player>& b) { b.field("name", &Player::name).field("lives", &Player::lives); }
};

// Counts presses, and the frames in which a script saw the mouse button go down.
class Tally : public Component {
    TIGA_COMPONENT(Tally)
public:
    std::vector<Player> players;
    Ref<GameObject> target;
    int presses = 0;
    int misses = 0;
    int mouseDowns = 0;
    void Count() { ++presses; }
    void Miss() { ++misses; }
    // GetMouseButtonDown adds 1 only in a frame where the button goes down, so one press spread
    // over several frames still counts once.
    void Update() override { mouseDowns += engine().input().GetMouseButtonDown(0); }
    // The names here are what scenario paths and the fixture's buttons go by. Renaming one breaks
    // the lines that say Board/Tally.presses and the like, though the C++ would still compile.
    static void describe(TypeBuilder<Tally>& t) {
        t.field("players", &Tally::players).field("target", &Tally::target);
        t.state("presses", &Tally::presses).state("misses", &Tally::misses).state("mouseDowns", &Tally::mouseDowns);
        t.op("Count", &Tally::Count).op("Miss", &Tally::Miss);
    }
};

class RunnerTest : public ::testing::Test {
protected:
    // The type has to be registered before a runner loads the Menu scene, whose Board carries a
    // Tally.
    RunnerTest() { TypeRegistry::global().ensure<Tally>(); }

    std::unique_ptr<Runner> makeRunner(RunOptions options = menu()) {
        return std::make_unique<Runner>(std::move(options), out, err);
    }
    static RunOptions menu() {
        RunOptions options;
        options.contentDir = TIGA_TEST_FIXTURES "/runner/play";
        options.scene = "Menu";
        return options;
    }
    // Starts a fresh runner, so nothing of an earlier scenario is left in the engine. A test that
    // wants to go on in the same engine calls runner->runText itself. Failure lines begin with the
    // name t.run.
    int run(const std::string& text) {
        runner = makeRunner();
        return runner->runText(text, "t.run");
    }
    // Needs a runner whose loaded scene has a Board with a Tally, so call it only after run();
    // neither lookup is checked.
    Tally& board() { return *runner->engine().findByPath("Board")->GetComponent<Tally>(); }

    // The streams are shared by the runners of one test and are not emptied between runs, so a
    // second run's output follows the first's. They stand before runner so that they are destroyed
    // after it.
    std::ostringstream out, err;
    std::unique_ptr<Runner> runner;
};

TEST_F(RunnerTest, APassingScenarioExitsZeroWithItsSummary) {
    // The press counts towards the summary as the expectations do: four expectations and one press
    // make 5 passed. A # outside quotes starts a comment.
    EXPECT_EQ(run("expect scene Menu\n"
                  "expect text Canvas/Title \"Menu\"  # set by the scene file\n"
                  "press Canvas/Go\n"
                  "expect scene Next\n"
                  "expect text Heading \"Next\"\n"),
              0);
    EXPECT_EQ(out.str(), "5 passed, 0 failed\n");
}

TEST_F(RunnerTest, EachFailurePrintsItsLineAndTheRunGoesOn) {
    EXPECT_EQ(run("expect text Canvas/Title \"Menu\"\n"
                  "\n"
                  "expect text Canvas/Title \"Title\"\n"
                  "expect active Canvas/Panel true\n"
                  "expect scene Menu\n"),
              1);
    EXPECT_EQ(out.str(),
              "t.run:3: expected Canvas/Title showing \"Title\", found \"Menu\"\n"
              "t.run:4: expected Canvas/Panel active true, found false\n"
              "2 passed, 2 failed\n");
}

// An unreadable file gives exit code 1, as a failed line does, but its message goes to err rather
// than out.
TEST_F(RunnerTest, ReadsScenarioFilesAndNamesThemAsGiven) {
    runner = makeRunner();
    EXPECT_EQ(runner->run(TIGA_TEST_FIXTURES "/runner/no-such.run"), 1);
    EXPECT_NE(err.str().find("no-such.run: cannot read the scenario file"), std::string::npos);
}

// One line after the start scene is loaded, and what it prints when it fails ("" when it holds).
struct LineCase {
    // A single scenario line without its newline, which the test adds.
    std::string line;
    // The message alone; the test puts "t.run:1: " before it and a newline after it.
    std::string failure;
};

// RunnerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RunnerLines : public RunnerTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RunnerLines, HoldOrPrintTheirFailure) {
    runner = makeRunner();
    Engine& engine = runner->engine();
    // Gives the speech, advert and log rows something to find. It is done before runText, so those
    // rows also show that loading the start scene does not clear what was recorded.
    engine.services().speech->Speak("good morning");
    AdService& ads = *engine.services().ads;
    ads.LoadBanner(ads.CreateBanner("banner-unit", ads.adaptiveBannerSize()), {});
    engine.log().Warning("the disk is nearly full");
    int code = runner->runText(GetParam().line + "\n", "t.run");
    std::string expected = GetParam().failure.empty() ? "" : "t.run:1: " + GetParam().failure + "\n";
    // Everything before the summary line.
    std::string all = out.str();
    // The output ends with a newline, so the search starts one character before it and finds the
    // end of the line ahead of the summary. "t.run:1: x\n0 passed, 1 failed\n" is cut after the x
    // and its newline; with the summary alone there is nothing to find and printed is empty.
    size_t cut = all.rfind('\n', all.size() - 2);
    std::string printed = cut == std::string::npos ? "" : all.substr(0, cut + 1);
    // A row with an empty failure also demands that its line prints nothing, so a passing dump or
    // locate cannot stand in these tables.
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(code, GetParam().failure.empty() ? 0 : 1);
}

// The rows run on the Menu fixture as loaded, so a change to that scene can change what they find.
// Numbers are compared by value: 2.0 holds for a lives of 2. A #9 in a path picks an object by its
// number where siblings share a name, and a sound may be given with or without its folder.
INSTANTIATE_TEST_SUITE_P(
    Expectations, RunnerLines,
    ::testing::Values(
        LineCase{"expect text Canvas/Sign \"world text\"", ""},
        LineCase{"expect text Canvas/#9 \"second\"", ""},
        LineCase{"expect text Canvas/Go \"x\"", "expected a Text or TextMesh on Canvas/Go, found Image, Button, SceneSwitch"},
        LineCase{"expect text Canvas/Nothing \"x\"", "expected an object at Canvas/Nothing, found nothing there"},
        LineCase{"expect active Canvas/Panel/Hidden false", ""},
        LineCase{"expect active Canvas/Go maybe", "expected true or false, found \"maybe\""},
        LineCase{"expect interactable Canvas/Locked false", ""},
        LineCase{"expect interactable Canvas/Go false", "expected Canvas/Go interactable false, found true"},
        LineCase{"expect interactable Canvas/Title true", "expected a Button on Canvas/Title, found Text"},
        LineCase{"expect pref best none", ""},
        LineCase{"expect pref best 3", "expected pref best 3, found none"},
        LineCase{"expect scene Other", "expected scene \"Other\", found scene \"Menu\""},
        LineCase{"expect timescale 1", ""},
        LineCase{"expect timescale 0.5", "expected timescale 0.5, found 1"},
        LineCase{"expect field Board/Tally.players.0.lives 2.0", ""},
        LineCase{"expect field Board/Tally.players.0.name \"Ann\"", ""},
        LineCase{"expect field Board/Tally.players.0.name Bob", "expected Board/Tally.players.0.name Bob, found Ann"},
        LineCase{"expect field Board/Tally.target none", ""},
        LineCase{"expect field Canvas/Title/Text.color [0.2, 0.2, 0.2, 1]", ""},
        LineCase{"expect field Board/Tally.players.1.lives 2", "expected a part of Tally.players named \"1.lives\", found \"Board/Tally.players.1.lives\""},
        LineCase{"expect log warning \"nearly full\"", ""},
        LineCase{"expect log error \"full\"", "expected an error in the log containing \"full\", found no error at all"},
        LineCase{"expect log debug \"full\"", "expected a log level (info, warning or error), found \"debug\""},
        LineCase{"expect spoken \"good morning\"", ""},
        LineCase{"expect spoken \"good night\"", "expected speech saying \"good night\", found \"good morning\""},
        LineCase{"expect sound click", ""},
        LineCase{"expect sound sounds/click", ""},
        LineCase{"expect sound sounds/drum", "expected the sound sounds/drum played, found \"sounds/click\""},
        LineCase{"expect advert banner shown", ""},
        LineCase{"expect advert interstitial shown", "expected interstitial shown, found interstitial none"},
        LineCase{"expect advert popup shown", "expected banner or interstitial, found \"popup\""},
        LineCase{"expect selected none", ""},
        LineCase{"expect selected Canvas/Go", "expected selected Canvas/Go, found none"},
        LineCase{"expect selected Canvas/Gone", "expected an object at Canvas/Gone, found nothing there"},
        LineCase{"expect quit false", ""},
        LineCase{"expect quit true", "expected quit true, found quit false"},
        LineCase{"expect quit soon", "expected true or false, found \"soon\""}));

// Commands fail with the same kind of line as expectations do. An ambiguous choose is refused
// rather than taking the first match: Under and Cover both read Twin. The column in the closing
// quote message counts from 1: the text before the quote is 25 characters long, so it begins at
// 26. A new command also has to be added to the long list in the row for a bare expect.
INSTANTIATE_TEST_SUITE_P(
    Commands, RunnerLines,
    ::testing::Values(
        LineCase{"scene Next", ""},
        LineCase{"scene Nowhere", "expected scene \"Nowhere\" loaded, found it refused (its errors are above)"},
        LineCase{"press Canvas/Locked", "expected Canvas/Locked interactable, found it not interactable"},
        LineCase{"press Canvas/Panel/Hidden", "expected Canvas/Panel/Hidden shown, found it hidden"},
        LineCase{"press Canvas/Label", "expected a Button on Canvas/Label, found Text"},
        LineCase{"press Canvas/Gone", "expected an object at Canvas/Gone, found nothing there"},
        LineCase{"choose \"Nobody\"", "expected one shown, interactable button that reads \"Nobody\", found none"},
        LineCase{"choose \"Twin\"", "expected one shown, interactable button that reads \"Twin\", found 2: Canvas/Under, Canvas/Cover"},
        LineCase{"choose picture cat", "expected one shown, interactable button that shows the picture \"cat\", found none"},
        LineCase{"slide Canvas/Title 2", "expected a Slider on Canvas/Title, found Text"},
        LineCase{"set Canvas/Title/Text.fontSize \"big\"", "expected a whole number, found text \"big\""},
        LineCase{"set Canvas/Title/Text.size 3", "expected a field of Text (text, font, fontSize, color, alignment, bestFit), found \"Canvas/Title/Text.size\""},
        LineCase{"set Board/Tally.players [{\"lives\": \"x\"}]", "expected a whole number at [0].lives, found text \"x\""},
        LineCase{"set Canvas/Title/Text.text oops", "expected a JSON value (a number, true or false, a \"quoted text\", a [list]), found \"oops\""},
        LineCase{"frames 1.5", "expected a number of frames (a whole number, 0 or more), found \"1.5\""},
        LineCase{"fps 0", "expected frames per second (a number above 0), found \"0\""},
        LineCase{"wait", "expected wait SECONDS, found \"wait\""},
        LineCase{"tap 10", "expected tap X Y, found \"tap 10\""},
        LineCase{"expect", "expected a command (scene, seed, fps, frames, wait, press, choose picture, choose, slide, tap, key, release, axis, set pref, adverts, set, "
                           "screenshot, dump, locate, expect text, expect active, expect interactable, expect pref, expect scene, "
                           "expect timescale, expect field, expect log, expect spoken, expect sound, expect advert, expect adverts, expect opened, expect locale, expect selected, expect quit), found \"expect\""},
        LineCase{"expect text Canvas/Title \"Menu", "expected a closing quote for the text that begins at column 26, found the end of the line"},
        LineCase{"dump Canvas/Nope", "expected an object at Canvas/Nope, found nothing there"},
        LineCase{"locate Canvas/Panel/Hidden", "expected Canvas/Panel/Hidden shown, found it hidden"}));

TEST_F(RunnerTest, PressClicksOnceAsATapAndScriptsSeeTheMouseGoDown) {
    // The line "expect selected Canvas" holds although the button below it is what is selected, so
    // an ancestor of the selected object is accepted too.
    EXPECT_EQ(run("press Canvas/Count\nexpect field Board/Tally.presses 1\nexpect field Board/Tally.mouseDowns 1\n"
                  "expect selected Canvas/Count\nexpect selected Canvas\n"),
              0)
        << out.str();
    // Since the scenario would also pass for an ancestor, the engine is asked here for the exact
    // object.
    EXPECT_EQ(runner->engine().eventSystem()->currentSelectedGameObject(), runner->engine().findByPath("Canvas/Count"));
}

TEST_F(RunnerTest, ChoosePressesTheButtonByWhatItSaysAndSlideMovesASlider) {
    // The slider has the last word on its value: asked for 7 it ends at 4, and asked for 2.4 it
    // ends at 2.
    EXPECT_EQ(run("choose \"Count\"\nexpect field Board/Tally.presses 1\n"
                  "slide Canvas/Volume 7\nexpect field Canvas/Volume/Slider.value 4\n"
                  "slide Canvas/Volume 2.4\nexpect field Canvas/Volume/Slider.value 2\n"),
              0)
        << out.str();
}

TEST_F(RunnerTest, PressReachesACoveredButtonWithoutPressingTheCover) {
    // Under and Cover share a place on the canvas, and a tap there goes to Cover. A press names
    // its object, so it has to raise presses and leave misses at 0.
    EXPECT_EQ(run("press Canvas/Under\n"), 0) << out.str();
    EXPECT_EQ(board().presses, 1);
    EXPECT_EQ(board().misses, 0);
}

TEST_F(RunnerTest, TapsAndKeysGoThroughTheUiInput) {
    // The canvas is 1920 x 1080, so Cover's centre is at 960, 540; the tap selects it for the submit key.
    EXPECT_EQ(run("tap 960 540\nexpect field Board/Tally.misses 1\nkey Submit\nexpect field Board/Tally.misses 2\n"), 0)
        << out.str();
    // The run ends on the frame in which Submit is let go, which shows that the key command
    // includes the release and does not leave the key held.
    EXPECT_TRUE(runner->engine().input().GetButtonUp("Submit"));
}

TEST_F(RunnerTest, SetChangesFieldsAndShowsAndHidesObjects) {
    // A # inside quotes is part of the text. Only Panel is switched on, yet Panel/Hidden then
    // reads as active, so "expect active" takes the parents into account. An object reference is
    // set by its path and read back as that path.
    EXPECT_EQ(run("set Canvas/Title/Text.text \"Quiz # 2\"\n"
                  "expect text Canvas/Title \"Quiz # 2\"\n"
                  "set Canvas/Panel.active true\n"
                  "expect active Canvas/Panel/Hidden true\n"
                  "set Board/Tally.target \"Canvas/Go\"\n"
                  "expect field Board/Tally.target Canvas/Go\n"
                  "set pref best 12.5\n"
                  "expect pref best 12.5\n"),
              0)
        << out.str();
}

TEST_F(RunnerTest, WaitPlaysWholeFramesAtTheFrameRate) {
    run("wait 0.1\nfps 30\nwait 0.5\nframes 2\nwait 0\n");
    // At the starting rate of 60 a second, 0.1 s is 6 frames; at 30 a second, 0.5 s is 15; then
    // come 2 more, and wait 0 plays none. The sum of 23 also shows that loading the start scene
    // adds no frame of its own.
    EXPECT_EQ(runner->engine().time().frameCount, 6u + 15u + 2u);
    EXPECT_NEAR(runner->engine().time().unscaledTime, 0.1 + 0.5 + 2.0 / 30, 1e-5);
}

TEST_F(RunnerTest, TheSeedFixesTheRandomGenerator) {
    RunOptions options = menu();
    options.seed = 7;
    runner = makeRunner(options);
    runner->runText("", "t.run");
    Random expected;
    expected.InitState(7);
    // Each value() call moves its generator on, so both sides draw exactly once after seeding. A
    // script in the Menu scene that drew a random number during loading could upset this.
    EXPECT_EQ(runner->engine().random().value(), expected.value());
    // This runner is built without the seed option, so the 99 can only come from the command.
    run("seed 99\n");
    expected.InitState(99);
    EXPECT_EQ(runner->engine().random().value(), expected.value());
}

TEST_F(RunnerTest, AFirstSceneCommandTakesThePlaceOfTheStartScene) {
    RunOptions options = menu();
    options.scene = "Nowhere";
    runner = makeRunner(options);
    // Nowhere cannot be loaded, and trying it would fail the run, so exit code 0 shows that the
    // start scene was not attempted.
    EXPECT_EQ(runner->runText("scene Next\nexpect scene Next\n", "t.run"), 0) << out.str();
}

TEST_F(RunnerTest, AStartSceneThatIsRefusedEndsTheRun) {
    RunOptions options = menu();
    options.scene = "Nowhere";
    runner = makeRunner(options);
    EXPECT_EQ(runner->runText("expect scene Nowhere\n", "t.run"), 1);
    // The failure belongs to no line, so it carries the file name without a number. One failure,
    // not two, shows that the scenario's own line was not run afterwards.
    EXPECT_EQ(out.str(), "t.run: expected the start scene \"Nowhere\" loaded, found it refused (its errors are above)\n"
                         "0 passed, 1 failed\n");
    EXPECT_NE(err.str().find("scenes/Nowhere.json: error: no such scene file"), std::string::npos);
}

// A tool outside the game (the browser test) taps where `locate` says an object is.
TEST_F(RunnerTest, LocateGivesTheCentreThatATapThereReaches) {
    ASSERT_EQ(run("locate Canvas/Count\n"), 0) << out.str();
    std::istringstream line(out.str());
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;
    // Reads "Canvas/Count: x y w h", where x and y are the centre. The name keeps its colon, and
    // this way of reading works only for a path without spaces.
    line >> name >> x >> y >> w >> h;
    ASSERT_EQ(name, "Canvas/Count:") << out.str();
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // Uses the same runner, so the tap lands on the very screen that was located.
    EXPECT_EQ(runner->runText("tap " + numberText(x) + " " + numberText(y) + "\nexpect field Board/Tally.presses 1\n", "t.run"), 0)
        << out.str();
}

TEST_F(RunnerTest, DumpShowsTheTreeWithHiddenObjectsSharedNamesAndTexts) {
    run("dump Canvas\n");
    std::string dump = out.str();
    // Rows with a shared name carry their number, which a path can use. Only Panel is marked
    // hidden; the Hidden object below it is not, so the mark tells of an object's own switch and
    // not of its parents'.
    for (const char* line : {"Canvas\n", "  Title: Text \"Menu\"\n", "  Go: Image, Button, SceneSwitch\n", "  Panel (hidden)\n",
                             "    Hidden: Image, Button\n", "  Row #8: Text \"first\"\n", "  Row #9: Text \"second\"\n",
                             "  Sign: TextMesh \"world text\"\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << "in\n" << dump;
}

TEST_F(RunnerTest, FieldsAndDumpsReachObjectsKeptAcrossLoads) {
    // An empty scenario still loads the start scene, which is needed before Board can be found and
    // kept.
    run("");
    Engine& engine = runner->engine();
    engine.DontDestroyOnLoad(*engine.findByPath("Board"));
    // Goes on with the same runner, as run() would start a new engine without the kept Board.
    // Board is no longer part of the loaded scene's tree, so the dump lists it under a heading of
    // its own.
    EXPECT_EQ(runner->runText("scene Next\n"
                              "set Board/Tally.players [{\"name\": \"Bo\", \"lives\": 5}]\n"
                              "expect field Board/Tally.players.0.lives 5\n"
                              "dump\n",
                              "t.run"),
              0)
        << out.str();
    EXPECT_NE(out.str().find("Heading: Text \"Next\"\n(kept across scene loads)\n  Board: Tally\n"), std::string::npos) << out.str();
}

TEST_F(RunnerTest, ScreenshotSavesTheFrameAtItsSizeOrSaysWhyNot) {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("tiga-runner-shot-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "menu.png").string();
    EXPECT_EQ(run("screenshot " + shot + " 64x36\n"), 0) << out.str() << err.str();
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    EXPECT_EQ(run("screenshot " + shot + " 64by36\n"), 1);
    // Searched for rather than compared whole, because out still holds the summary of the run
    // before.
    EXPECT_NE(out.str().find("t.run:1: expected a size WIDTHxHEIGHT, as 1280x720, found \"64by36\""), std::string::npos) << out.str();
    // A missing folder is reported as a failed line; the command does not create it.
    EXPECT_EQ(run("screenshot " + (dir / "no-such-folder" / "menu.png").string() + "\n"), 1);
    EXPECT_NE(out.str().find("t.run:1: expected a screenshot saved in"), std::string::npos) << out.str();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tiga
