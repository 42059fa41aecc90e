// The command line: which mode and options each form of it gives, and what the simple modes print.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli.h"

namespace tiga {
namespace {

using Mode = CommandLine::Mode;

// One command line and what parsing it must give. The args leave out the program's name, so an
// empty list is a bare start. Target is the command's own operand, such as the scenario file of
// run or the folder of check.
struct ParseCase {
    std::vector<std::string> args;
    Mode mode;
    std::string target;
    std::string scene;
    std::string error;
};

class CommandLineForms : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineForms, ParseAsDocumented) {
    CommandLine line = parseCommandLine(GetParam().args);
    EXPECT_EQ(line.error, GetParam().error);
    // A row with an error is held to its message alone: the mode, target and scene written in such
    // a row are never compared. An expected error that does not come has already failed the line
    // above.
    if (!GetParam().error.empty()) return;
    EXPECT_EQ(line.mode, GetParam().mode);
    EXPECT_EQ(line.target, GetParam().target);
    EXPECT_EQ(line.scene, GetParam().scene);
}

// Rows cover commands, wrong operands and bad values. "--help" wins over the command before it,
// and the target "a.run" is then left empty. An option is refused where its command does not take
// it, as --seed after check or --frames after run, and an option that stands last without its
// value is named in the error.
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineForms,
    ::testing::Values(
        ParseCase{{}, Mode::Play, "", "", ""},
        ParseCase{{"--scene", "CS_Second"}, Mode::Play, "", "CS_Second", ""},
        ParseCase{{"check"}, Mode::Check, "", "", ""},
        ParseCase{{"check", "my/content"}, Mode::Check, "my/content", "", ""},
        ParseCase{{"run", "a.run", "--scene", "Quiz"}, Mode::Run, "a.run", "Quiz", ""},
        ParseCase{{"run", "a.run", "--help"}, Mode::Help, "", "", ""},
        ParseCase{{"--version"}, Mode::Version, "", "", ""},
        ParseCase{{"--frobnicate"}, Mode::Play, "", "", "unknown argument \"--frobnicate\""},
        ParseCase{{"check", "a", "b"}, Mode::Check, "", "", "unknown argument \"b\""},
        ParseCase{{"check", "--seed", "3"}, Mode::Check, "", "", "unknown argument \"--seed\""},
        ParseCase{{"--seed", "x"}, Mode::Play, "", "", "--seed takes a whole number, 0 or more, not \"x\""},
        ParseCase{{"play"}, Mode::Play, "", "", "unknown argument \"play\""},
        ParseCase{{"run"}, Mode::Run, "", "", "run needs a scenario file"},
        ParseCase{{"run", "a.run", "--scene"}, Mode::Run, "", "", "--scene needs a value"},
        ParseCase{{"run", "a.run", "--seed", "-1"}, Mode::Run, "", "", "--seed takes a whole number, 0 or more, not \"-1\""},
        ParseCase{{"run", "a.run", "--frames", "2"}, Mode::Run, "", "", "unknown argument \"--frames\""},
        ParseCase{{"--frames", "0"}, Mode::Play, "", "", "--frames takes a whole number from 1, not \"0\""},
        ParseCase{{"--size", "1280x"}, Mode::Play, "", "", "--size takes WIDTHxHEIGHT, as 1280x720, not \"1280x\""},
        ParseCase{{"--size", "0x720"}, Mode::Play, "", "", "--size takes WIDTHxHEIGHT, as 1280x720, not \"0x720\""},
        ParseCase{{"--screenshot"}, Mode::Play, "", "", "--screenshot needs a value"}));

// Every option gets a different value, so one stored in another's field shows up. --size is the
// one that fills two fields.
TEST(CommandLine, PlayOptionsReachTheirFields) {
    CommandLine line = parseCommandLine({"--screenshot", "shot.png", "--scene", "CS_Game1", "--frames", "90", "--size", "1280x720", "--seed", "5"});
    EXPECT_EQ(line.screenshot, "shot.png");
    EXPECT_EQ(line.seed, 5u);
    EXPECT_EQ(line.scene, "CS_Game1");
    EXPECT_EQ(line.frames, 90);
    EXPECT_EQ(line.width, 1280);
    EXPECT_EQ(line.height, 720);
}

TEST(CommandLine, RunOptionsReachTheirFields) {
    CommandLine line = parseCommandLine({"run", "a.run", "--content", "c", "--prefs", "", "--seed", "42"});
    EXPECT_EQ(line.contentDir, "c");
    ASSERT_TRUE(line.prefs.has_value());
    EXPECT_TRUE(line.prefs->empty());  // kept in memory
    EXPECT_EQ(line.seed, 42u);
    // Without --prefs the optional stays unset, which a caller can tell from the empty name given
    // above.
    EXPECT_FALSE(parseCommandLine({"run", "a.run"}).prefs.has_value());
}

// The variables belong to the whole process, so the test saves them, sets each row's pair and puts
// the old ones back at the end. The checks are EXPECT, not ASSERT, so a failing row does not skip
// that last step.
TEST(CommandLine, DefaultPreferencesFollowTheDataHome) {
    struct Case {
        const char* data;  // nullptr: unset
        const char* home;
        const char* file;  // "": kept in memory
    };
    // An absolute data home wins, else an absolute HOME gives the file under .local/share. In the
    // "./data" row both are relative, so neither counts and the result is the empty name. Unset
    // and empty variables are passed over alike.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/tiga/prefs.json"},
        {"", "/home/ann", "/home/ann/.local/share/tiga/prefs.json"},
        {"data", "/home/ann", "/home/ann/.local/share/tiga/prefs.json"},  // relative: passed over
        {"./data", "home/ann", ""},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate what getenv returned. Afterwards the
    // two saved pointers serve only to tell an unset variable from an empty one.
    const std::string data = savedData ? savedData : "", home = savedHome ? savedHome : "";
    // A null value unsets the variable; the 1 makes setenv replace a value already there.
    auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data ? c.data : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
        put("XDG_DATA_HOME", c.data);
        put("HOME", c.home);
        EXPECT_EQ(defaultPrefsFile(), c.file);
        // A window in that case says once that nothing it stores will last.
        EXPECT_EQ(defaultPrefsWarning().empty(), *c.file != 0) << defaultPrefsWarning();
    }
    put("XDG_DATA_HOME", savedData ? data.c_str() : nullptr);
    put("HOME", savedHome ? home.c_str() : nullptr);
}

// An empty out or err matches whatever was printed, so the row for the scenario file that is not
// there checks the exit code alone.
struct OutputCase {
    std::vector<std::string> args;
    int code;
    std::string out;  // a part of what goes to stdout
    std::string err;  // the start of what goes to stderr
};

class CommandLineOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(CommandLineOutput, PrintsAndExitsAsDocumented) {
    std::ostringstream out, err;
    // The mode runs inside the test process, with string streams for stdout and stderr. In the
    // rows 2 goes with refused arguments and 1 with a command that was accepted but failed or
    // found problems.
    EXPECT_EQ(runCommandLine(GetParam().args, out, err), GetParam().code);
    EXPECT_NE(out.str().find(GetParam().out), std::string::npos) << out.str();
    EXPECT_EQ(err.str().substr(0, GetParam().err.size()), GetParam().err);
}

// Help that was asked for goes to stdout with code 0; after an unknown argument the usage follows
// the message on stderr with code 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, CommandLineOutput,
    ::testing::Values(OutputCase{{"--version"}, 0, "tiga 0.1.0\n", ""},
                      OutputCase{{"--help"}, 0, "usage:\n  tiga ", ""},
                      OutputCase{{"--nope"}, 2, "", "tiga: unknown argument \"--nope\"\nusage:\n"},
                      OutputCase{{"check", TIGA_TEST_CONTENT}, 0, " checked, no problems\n", ""},
                      OutputCase{{"run", TIGA_TEST_FIXTURES "/runner/no-such.run", "--prefs", ""}, 1, "", ""},
                      OutputCase{{"check", TIGA_TEST_FIXTURES "/runner/check", "--json"}, 1, "\n{\"files\":23,\"errors\":16,\"warnings\":0}\n", ""},
                      OutputCase{{"schema"}, 0, "\"$schema\": \"https://json-schema.org/draft/2020-12/schema\"", ""},
                      OutputCase{{"schema", "extra"}, 2, "", "tiga: schema takes no arguments\n"},
                      OutputCase{{"import", "gift"}, 2, "", "tiga: "},
                      OutputCase{{"new", "chess", "A"}, 2, "", "tiga: new makes a level of quiz, pairs or words"},
                      OutputCase{{"--watch", "--screenshot", "x.png"}, 2, "", "tiga: --watch plays in a window, not with --screenshot\n"},
                      OutputCase{{"run", "x.run", "--watch"}, 2, "", "tiga: unknown argument \"--watch\""}));

// Whatever display the machine has, a video driver that does not exist stands for none.
TEST(CommandLine, WithoutADisplayPlayingPointsToTheRunner) {
    // Set before the run because SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::ostringstream out, err;
    // The empty --prefs keeps preferences in memory, so the run does not use the player's own
    // file.
    EXPECT_EQ(runCommandLine({"--prefs", ""}, out, err), 1);
    unsetenv("SDL_VIDEODRIVER");
    // 37 is the length of the expected start; what follows the colon is left open, as it depends
    // on the machine.
    EXPECT_EQ(err.str().substr(0, 37), "tiga: no display to open a window on:") << err.str();
    EXPECT_NE(err.str().find("play a scenario headless with `tiga run FILE.run`"), std::string::npos) << err.str();
    std::string said = err.str();
    // One newline means the message is a single line, with no usage text after it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(CommandLine, ScreenshotIsAPictureOfTheSceneAtTheAskedSize) {
    // The process id keeps test processes running at the same time from sharing one file.
    auto file = std::filesystem::temp_directory_path() / ("tiga-cli-shot-" + std::to_string(getpid()) + ".png");
    std::ostringstream out, err;
    EXPECT_EQ(runCommandLine({"--screenshot", file.string(), "--content", TIGA_TEST_CONTENT, "--size", "320x180"}, out, err), 0)
        << err.str();
    std::ifstream png(file, std::ios::binary);
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width at 16 and height at 20. Zeroed, so a missing or short file fails the checks instead of
    // leaving stray bytes.
    char head[24] = {};
    png.read(head, sizeof head);
    // Byte 0 of the signature is 0x89, not a letter, so the name is read from byte 1.
    EXPECT_EQ(std::string(head + 1, 3), "PNG");
    // The PNG header's width and height, big-endian.
    auto at = [&](int i) { return (uint8_t(head[i]) << 24) | (uint8_t(head[i + 1]) << 16) | (uint8_t(head[i + 2]) << 8) | uint8_t(head[i + 3]); };
    // 320 is stored as 00 00 01 40, that is 256 + 64.
    EXPECT_EQ(at(16), 320u);
    // 180 is the byte B4, which is negative as a signed char; without the casts to uint8_t its
    // sign would spread over the higher bytes.
    EXPECT_EQ(at(20), 180u);
    std::filesystem::remove(file);
    // An unknown scene must end in code 1 even though no window is asked for.
    EXPECT_EQ(runCommandLine({"--screenshot", file.string(), "--content", TIGA_TEST_CONTENT, "--scene", "NoSuchScene"}, out, err), 1);
}

}  // namespace
}  // namespace tiga
