// `tiga run --monkey`: its arguments, and short runs on small scenes that show what the report says and
// when the run fails: an error in the log, a screen with nothing to press, a start scene that is not
// there; a quit starts the game again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "platform/engine.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

// Logs an error when pressed, as a script that fails would.
class MonkeyTrap : public Component {
    TIGA_COMPONENT(MonkeyTrap)
public:
    void Spring() { engine().log().Error("the trap was sprung"); }
    // The scenes below name this op in a button's onClick as "call": "Spring", so the name given
    // here must stay the same as the one in the JSON.
    static void describe(TypeBuilder<MonkeyTrap>& t) { t.op("Spring", &MonkeyTrap::Spring); }
};

struct ArgumentCase {
    std::vector<std::string> args;
    // What stands after "tiga: " on the first line of standard error.
    std::string error;
};

class MonkeyArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(MonkeyArguments, AreRefusedWithTheReason) {
    std::ostringstream out, err;
    EXPECT_EQ(runCommandLine(GetParam().args, out, err), 2);
    // Lines after the first on standard error are left unchecked, so the text that follows the
    // reason may change freely.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), "tiga: " + GetParam().error);
    EXPECT_EQ(out.str(), "");
}

// The word after --monkey is taken as its value whatever it looks like, so "--monkey --seed 3"
// complains of "--seed". A scenario file is refused on either side of the option, and outside
// "run" the option is unknown.
INSTANTIATE_TEST_SUITE_P(
    Forms, MonkeyArguments,
    ::testing::Values(
        ArgumentCase{{"run", "--monkey"}, "--monkey needs a value"},
        ArgumentCase{{"run", "--monkey", "0"}, "--monkey takes seconds of game time, a whole number from 1, not \"0\""},
        ArgumentCase{{"run", "--monkey", "1.5"}, "--monkey takes seconds of game time, a whole number from 1, not \"1.5\""},
        ArgumentCase{{"run", "--monkey", "--seed", "3"}, "--monkey takes seconds of game time, a whole number from 1, not \"--seed\""},
        ArgumentCase{{"run", "--monkey", "60", "a.run"}, "run --monkey plays without a scenario file, not with \"a.run\""},
        ArgumentCase{{"run", "a.run", "--monkey", "60"}, "run --monkey plays without a scenario file, not with \"a.run\""},
        ArgumentCase{{"run", "--monkey", "60", "--seed", "x"}, "--seed takes a whole number, 0 or more, not \"x\""},
        ArgumentCase{{"run", "--monkey", "60", "--frames", "2"}, "unknown argument \"--frames\""},
        ArgumentCase{{"--monkey", "60"}, "unknown argument \"--monkey\""},
        ArgumentCase{{"check", "--monkey", "60"}, "unknown argument \"--monkey\""}));

// A content folder of small scenes, and a monkey run on one of them.
class MonkeyRun : public ::testing::Test {
protected:
    MonkeyRun() {
        // The type must be registered before a scene that names it is loaded. The fixture is built
        // anew for each test, so this runs many times in one process.
        TypeRegistry::global().ensure<MonkeyTrap>();
        scene("Trap", button("Spring", R"({ "type": "MonkeyTrap" })", "Canvas/Spring", "Spring"));
        scene("Quit", button("Leave", R"({ "type": "ZuvoLoadLevel" })", "Canvas/Leave", "ExitGame"));
        content.write("scenes/Bare.json", R"({ "objects": [ { "name": "Backdrop", "components": [ { "type": "Image" } ] } ] })");
    }

    // The extra component lands on the same object as the Button, which is why the target path of
    // the call is the button's own path. It is joined on after a comma, so an empty `extra` would
    // leave broken JSON.
    static std::string button(const std::string& name, const std::string& extra, const std::string& target, const std::string& call) {
        return R"({ "name": ")" + name + R"(", "rect": { "position": [0, 0], "size": [400, 300] }, "components": [ { "type": "Image" },
                    { "type": "Button", "onClick": [ { "target": ")" + target + R"(", "call": ")" + call + R"(" } ] }, )" +
               extra + " ] }";
    }
    void scene(const std::string& name, const std::string& child) {
        content.write("scenes/" + name + ".json", R"({ "objects": [ { "name": "Canvas",
            "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] }, "children": [ )" + child + " ] } ] }");
    }
    // The fixed seed lets the tests expect "seed 7" in the report and makes a failure repeatable.
    // Both streams keep their text between calls, so a second run in one test would add to the
    // first report.
    int monkey(const std::string& scene, const std::string& seconds) {
        return runCommandLine({"run", "--monkey", seconds, "--seed", "7", "--scene", scene, "--content", content.path().string()},
                              out, err);
    }
    bool says(const std::string& part) const { return out.str().find(part) != std::string::npos; }

    test::TempFolder content{"monkey"};
    std::ostringstream out, err;
};

TEST_F(MonkeyRun, AnErrorInTheLogIsAFindingWithItsSeedAndTime) {
    EXPECT_EQ(monkey("Trap", "20"), 1);
    EXPECT_TRUE(says("monkey: seed 7, 20.0 s of game time from Trap\n")) << out.str();
    EXPECT_TRUE(says("  Trap: entered 1 time, 20.0 s\n")) << out.str();
    EXPECT_TRUE(says(": error: the trap was sprung (")) << out.str();
    // The text starts after the time of the finding, because the moment of the press depends on
    // the moves the seed gives.
    EXPECT_TRUE(says(" (seed 7): error: the trap was sprung\n  the moves before it:\n")) << out.str();
    EXPECT_TRUE(says("    press \"Canvas/Spring\"\n")) << out.str();
    EXPECT_TRUE(says("verdict: 1 finding; replay with tiga run --monkey 20 --seed 7 --scene Trap --content " +
                     content.path().string() + "\n"))
        << out.str();
    EXPECT_NE(err.str().find("] error: the trap was sprung\n"), std::string::npos) << err.str();
}

TEST_F(MonkeyRun, AQuitStartsTheGameAgainFromItsScene) {
    EXPECT_EQ(monkey("Quit", "20"), 0) << out.str() << err.str();
    // The number of quits depends on the moves, so the test asks that it is not 0 instead of
    // naming it. The line break keeps the match to that whole number.
    EXPECT_EQ(out.str().find("restarts: 0\n"), std::string::npos) << out.str();
    EXPECT_TRUE(says("verdict: ok\n")) << out.str();
    size_t times = out.str().find("  Quit: entered ");
    ASSERT_NE(times, std::string::npos);
    // "  Quit: entered " is 16 characters long, so the number starts there; stoi stops at the
    // first character that is not a digit.
    EXPECT_GT(std::stoi(out.str().substr(times + 16)), 1) << out.str();
}

TEST_F(MonkeyRun, AScreenWithNothingToPressIsStuckAfterThirtySeconds) {
    // 40 s is enough for one stuck finding but not for two: the watch speaks after 30 s, the game
    // starts again, and about 10 s remain. Hence exactly one restart.
    EXPECT_EQ(monkey("Bare", "40"), 1);
    EXPECT_TRUE(says(" (seed 7): stuck on Bare: nothing to press and nothing running since 0.0 s\n")) << out.str();
    // The fraction is left open, since the watch speaks at the first look past the limit and not
    // at exactly 30 s.
    EXPECT_TRUE(says("finding at 30.")) << out.str();
    EXPECT_TRUE(says("restarts: 1\n")) << out.str();
}

TEST_F(MonkeyRun, AStartSceneThatIsNotThereEndsTheRun) {
    EXPECT_EQ(monkey("Missing", "20"), 1);
    EXPECT_TRUE(says(": the start scene \"Missing\" would not load\n")) << out.str();
    EXPECT_TRUE(says("finding at 0.0 s (seed 7): scenes/Missing.json: error: no such scene file\n")) << out.str();
    // The refused load and the logged file error count as separate findings, so one missing scene
    // gives more than one.
    EXPECT_TRUE(says("verdict: 3 findings; ")) << out.str();
}

}  // namespace
}  // namespace tiga
