// Tests for the preference store: what survives a reopen, what happens to damaged files, and that a writer
// killed at any moment leaves a file that still loads.
#include "platform/preferences.h"

#include "platform/log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

namespace tiga {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so a comparison also covers line ends. A file that
// cannot be opened reads as an empty string.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the next line of a test runs. An existing file is replaced.
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The files of a folder but the store's lock file, which stays beside the store once it was saved.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() != ".lock") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Joins the whole log into one string: comparing it with an empty one checks that nothing was
// logged, and a failure then prints what was.
std::string allMessages(const Log& log) {
    std::string text;
    for (const auto& e : log.entries()) text += std::string(logLevelName(e.level)) + ": " + e.message + "\n";
    return text;
}

// GoogleTest builds a new fixture for each test, so every test starts with a folder and a log of
// its own.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The process id and a random number keep test runs going on at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("tiga-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test that passed.
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    Log log;
};

TEST_F(PreferencesTest, EveryValueReadsBackBitForBitInANewStore) {
    // Includes the awkward ones: -0, subnormals, the extremes, and a float whose shortest decimal form
    // rounds to a neighbour when read through a double.
    const std::map<std::string, float> stored = {
        {"music volume", 0.1f},
        {"", 3.0f},
        {"quote \" and back\\slash", -0.0f},
        {"na\xc3\xafve", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"smallest normal", std::numeric_limits<float>::min()},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"double rounding", std::bit_cast<float>(std::uint32_t{0x15ae43fd})},
        {"big whole", 16777215.0f},
        {"huge", 1e20f},
    };
    // A folder that does not exist yet, two levels deep.
    const fs::path file = dir / "saves" / "player" / "prefs.json";
    {
        // The inner scope ends this store before the next one opens, so what is read back can only
        // come from the file.
        Preferences prefs(file, log);
        for (const auto& [key, value] : stored) prefs.SetFloat(key, value);
    }
    Preferences reopened(file, log);
    // An empty log also shows that opening a path whose folders do not exist yet is no reason for
    // a warning.
    EXPECT_EQ(allMessages(log), "");
    ASSERT_EQ(reopened.values().size(), stored.size());
    for (const auto& [key, value] : stored) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(reopened.HasKey(key));
        // Bits are compared because == would accept 0 for -0: the two are 0x00000000 and
        // 0x80000000.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat(key)), std::bit_cast<std::uint32_t>(value));
    }
    // The temporary file a save goes through must be gone once the save has finished.
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferencesTest, DeletionsPersistAndAbsentKeysGiveTheFallback) {
    const fs::path file = dir / "prefs.json";
    // This store stays alive while others open the same file, so each change has to be on disk
    // when its call returns and not only when the store is destroyed.
    Preferences prefs(file, log);
    prefs.SetFloat("a", 1);
    prefs.SetFloat("b", 2);
    prefs.SetFloat("c", 3);
    prefs.DeleteKey("b");
    {
        Preferences reopened(file, log);
        EXPECT_EQ(reopened.values(), (std::map<std::string, float>{{"a", 1}, {"c", 3}}));
        EXPECT_FALSE(reopened.HasKey("b"));
        // The caller's fallback is returned for an absent key, and 0 when none is given. Neither
        // call stores anything.
        EXPECT_EQ(reopened.GetFloat("b", 5), 5);
        EXPECT_EQ(reopened.GetFloat("b"), 0);
    }
    prefs.DeleteAll();
    Preferences emptied(file, log);
    EXPECT_TRUE(emptied.values().empty());
    // Clearing the store leaves a file with no values in it instead of deleting the file, and that
    // file loads without a message.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(allMessages(log), "");
}

TEST_F(PreferencesTest, MemoryOnlyStoreKeepsValuesButWritesNothing) {
    // An empty path is relative to nothing, so the working folder is where a stray write would land.
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it has to be put back before TearDown
    // removes this one. Only EXPECT checks stand between the two calls, as an ASSERT would return
    // early and skip the way back.
    fs::current_path(dir);
    {
        Preferences prefs("", log);
        prefs.SetFloat("a", 1.5f);
        prefs.SetFloat("b", 2);
        prefs.DeleteKey("b");
        EXPECT_EQ(prefs.GetFloat("a"), 1.5f);
        EXPECT_FALSE(prefs.HasKey("b"));
        prefs.DeleteAll();
        prefs.SetFloat("c", 3);
        // A second store without a path starts empty, so values are not shared between such
        // stores.
        EXPECT_TRUE(Preferences("", log).values().empty());
    }
    fs::current_path(before);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{});
    EXPECT_EQ(allMessages(log), "");
}

TEST_F(PreferencesTest, HandWrittenFilesLoadUntouched) {
    struct Case {
        std::string text;
        std::map<std::string, float> values;
    };
    std::string largest = R"({"a": 1})";
    largest.resize(size_t{1} << 20, ' ');
    const Case cases[] = {
        {"{}", {}},
        {"  {\n}\n", {}},
        {R"({"whole": 1, "negative": -2})", {{"whole", 1}, {"negative", -2}}},
        {R"({"a": -2.5e3, "b": 0.1, "c": 1E2})", {{"a", -2500}, {"b", 0.1f}, {"c", 100}}},
        {largest, {{"a", 1}}},  // 1 MiB exactly, the largest file read
    };
    const fs::path file = dir / "prefs.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        writeText(file, c.text);
        Preferences prefs(file, log);
        EXPECT_EQ(prefs.values(), c.values);
        EXPECT_EQ(readText(file), c.text);
        EXPECT_EQ(allMessages(log), "");
    }
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideWithOneWarningAndTheStoreStartsOver) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // something the warning must say about what was wrong
    };
    const Case cases[] = {
        {"garbage", "this is not json at all", "not valid JSON"},
        {"truncated", R"({"a": 1)", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"array", "[1, 2, 3]", "array"},
        {"string value", R"({"volume": 0.5, "a": "loud"})", R"("a" is string)"},
        {"nested value", R"({"a": {"b": 1}})", R"("a" is object)"},
        {"beyond a float", R"({"a": 1e39})", "too large"},
        {"beyond a double", R"({"a": 1e400})", "overflow"},
        {"over 1 MiB", R"({"a": 1})" + std::string((size_t{1} << 20) - 7, ' '), "larger than 1 MiB (1048577 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.json";
        const fs::path aside = folder / "prefs.json.damaged";
        writeText(file, c.text);
        Log caseLog;

        Preferences prefs(file, caseLog);
        EXPECT_TRUE(prefs.values().empty());
        ASSERT_EQ(caseLog.entries().size(), 1u) << allMessages(caseLog);
        const LogEntry& warning = caseLog.entries()[0];
        EXPECT_EQ(warning.level, LogLevel::Warning);
        EXPECT_NE(warning.message.find("preferences file " + file.string() + " is damaged"), std::string::npos)
            << warning.message;
        EXPECT_NE(warning.message.find("set aside as " + aside.string()), std::string::npos) << warning.message;
        EXPECT_NE(warning.message.find(c.reason), std::string::npos) << warning.message;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readText(aside), c.text);

        prefs.SetFloat("a", 2);
        EXPECT_EQ(caseLog.entries().size(), 1u) << allMessages(caseLog);
        Preferences reopened(file, caseLog);
        EXPECT_EQ(reopened.values(), (std::map<std::string, float>{{"a", 2}}));
        EXPECT_EQ(caseLog.entries().size(), 1u) << allMessages(caseLog);
        EXPECT_EQ(readText(aside), c.text);
    }
}

TEST_F(PreferencesTest, SomethingOtherThanAFileAtThePathIsSetAsideToo) {
    const fs::path file = dir / "prefs.json";
    fs::create_directory(file);
    // The file inside shows that a folder is moved with its contents and not emptied or deleted.
    writeText(file / "inside", "kept");

    Preferences prefs(file, log);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not a regular file")) << allMessages(log);
    EXPECT_EQ(readText(dir / "prefs.json.damaged" / "inside"), "kept");

    prefs.SetFloat("a", 1);
    // Saving works again at once, because the folder no longer occupies the path. The log still
    // holds just the one warning from the first opening.
    EXPECT_EQ(Preferences(file, log).GetFloat("a"), 1);
    EXPECT_EQ(log.entries().size(), 1u) << allMessages(log);
}

// The first free name is taken: with .damaged and .damaged.1 in use, the third file becomes
// .damaged.2, and the earlier two keep their text.
TEST_F(PreferencesTest, SettingAsideNeverReplacesAnEarlierDamagedFile) {
    const fs::path file = dir / "prefs.json";
    writeText(dir / "prefs.json.damaged", "first");
    writeText(dir / "prefs.json.damaged.1", "second");
    writeText(file, "third");

    Preferences prefs(file, log);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "set aside as " + (dir / "prefs.json.damaged.2").string()))
        << allMessages(log);
    EXPECT_EQ(readText(dir / "prefs.json.damaged"), "first");
    EXPECT_EQ(readText(dir / "prefs.json.damaged.1"), "second");
    EXPECT_EQ(readText(dir / "prefs.json.damaged.2"), "third");
}

TEST_F(PreferencesTest, FailedSaveWarnsEachTimeKeepsValuesAndCleansUp) {
    struct Case {
        const char* name;
        fs::path file;
        fs::path obstacle;
        bool obstacleIsFolder;
    };
    const Case cases[] = {
        // The temporary file is written in full, then cannot be renamed over a folder.
        {"folder in the way", dir / "a" / "prefs.json", dir / "a" / "prefs.json", true},
        // The folder cannot even be created, because a file has its name.
        {"file in place of the folder", dir / "b" / "sub" / "prefs.json", dir / "b" / "sub", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log caseLog;
        // The store has to open before the obstacle is put there. A folder already at the path
        // would be set aside on opening, and the save would then succeed.
        Preferences prefs(c.file, caseLog);
        // The browser copies the file on to its storage after each save: only a save that landed counts.
        int saved = 0;
        prefs.onSaved = [&saved] { ++saved; };
        fs::create_directories(c.obstacle.parent_path());
        if (c.obstacleIsFolder) {
            fs::create_directory(c.obstacle);
            writeText(c.obstacle / "inside", "");
        } else {
            writeText(c.obstacle, "");
        }

        // A failed save is reported through the log and must not throw into the game code that set
        // the value. The value itself stays in memory.
        EXPECT_NO_THROW(prefs.SetFloat("a", 1));
        ASSERT_EQ(caseLog.entries().size(), 1u) << allMessages(caseLog);
        EXPECT_TRUE(caseLog.contains(LogLevel::Warning, "could not save preferences to " + c.file.string()));
        EXPECT_EQ(prefs.GetFloat("a"), 1);
        // Only the obstacle is left in the folder, so the temporary file of the failed save has
        // been removed.
        EXPECT_EQ(namesIn(c.obstacle.parent_path()), std::vector<std::string>{c.obstacle.filename().string()});

        // A second failure is logged again and not held back as a repeat, and still no save is
        // announced.
        EXPECT_NO_THROW(prefs.SetFloat("b", 2));
        EXPECT_EQ(caseLog.entries().size(), 2u) << allMessages(caseLog);
        EXPECT_EQ(saved, 0);

        // Once the way is clear the next save carries everything set while it was blocked.
        fs::remove_all(c.obstacle);
        // Each save writes the whole store, so this one call brings a and b to the file along with
        // c.
        prefs.SetFloat("c", 3);
        EXPECT_EQ(caseLog.entries().size(), 2u) << allMessages(caseLog);
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(Preferences(c.file, caseLog).values(), (std::map<std::string, float>{{"a", 1}, {"b", 2}, {"c", 3}}));
    }
}

TEST_F(PreferencesTest, ValuesTheFileCannotHoldAreRefusedAndTheFileStaysLoadable) {
    struct Case {
        const char* name;
        std::string key;
        float value;
    };
    // JSON has no way to write infinity or NaN, and the byte 0xFF does not occur in UTF-8, so none
    // of these could be read back from the file.
    const Case cases[] = {
        {"infinity", "x", std::numeric_limits<float>::infinity()},
        {"minus infinity", "x", -std::numeric_limits<float>::infinity()},
        {"not a number", "x", std::numeric_limits<float>::quiet_NaN()},
        {"key not UTF-8", "bad \xff key", 1},
    };
    const fs::path file = dir / "prefs.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log caseLog;
        Preferences prefs(file, caseLog);
        // A good value goes in first, so that a refusal which damaged the file or dropped earlier
        // values would show when it is opened again.
        prefs.SetFloat("kept", 4);
        EXPECT_NO_THROW(prefs.SetFloat(c.key, c.value));
        // The refused value is not kept in memory either; otherwise the game would see a value
        // that is gone after a restart.
        EXPECT_FALSE(prefs.HasKey(c.key));
        EXPECT_EQ(caseLog.entries().size(), 1u) << allMessages(caseLog);

        // A separate log, because the first already holds the entry about the refusal and the
        // reopening must add none.
        Log reopenLog;
        EXPECT_EQ(Preferences(file, reopenLog).values(), (std::map<std::string, float>{{"kept", 4}}));
        EXPECT_EQ(allMessages(reopenLog), "");
    }
}

// A writer storing high scores and the sound setting is killed at a random moment. Every save it finished
// must be in the file when it is opened again, and nothing it left behind may outlive that opening.
// TIGA_KILL_ROUNDS sets the rounds (100 by default).
TEST_F(PreferencesTest, KilledWriterNeverLosesAFinishedSaveNorLeavesFilesBehind) {
    std::random_device rd;
    const unsigned seed = rd();
    // The seed is shown with any failure. It repeats the delays, but where in a save the kill
    // lands still depends on the machine.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    const char* roundsText = std::getenv("TIGA_KILL_ROUNDS");
    // Text that is not a number gives 0 from atoi, so the lower bound makes sure that at least one
    // round is run.
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 100;
    int kept = 0, cutOff = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path folder = dir / ("round" + std::to_string(round));
        fs::create_directory(folder);
        const fs::path file = folder / "prefs.json";
        // Even rounds may land in the very first save; odd ones start the clock once the file exists, so
        // a replace that briefly leaves no file at all would show.
        const bool afterFirstSave = round % 2 == 1;

        // The writer says each score it has finished saving; the last one read is what must survive.
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            // The child leaves only by the kill or through _exit, so it does not run on into the
            // rest of the test or remove the folder in TearDown while the parent uses it.
            Log childLog;
            Preferences prefs(file, childLog);
            // Written once and before anything else, so every later state of the file must contain
            // it.
            prefs.SetFloat("CS_Game1HighScore", 700);
            for (std::int32_t i = 1;; ++i) {
                prefs.SetFloat("CS_Game2HighScore", static_cast<float>(i));
                prefs.SetFloat("SoundVolume", static_cast<float>(i % 2));
                // The number is sent only after both saves have returned, so a number that arrives
                // stands for finished saves. Four bytes go into a pipe in one piece, so the parent
                // does not see half a number.
                if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(acks[1]);
        // Nothing between fork and kill may return early, or the writer would outlive the test.
        std::int32_t finished = 0, ack = 0;
        bool started = true;
        // Blocks until the first number arrives. The parent has closed its own writing end, so if
        // the child dies first the read returns 0 and does not hang.
        if (afterFirstSave) started = ::read(acks[0], &finished, sizeof finished) == sizeof finished;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(acks[0], &ack, sizeof ack) == sizeof ack) finished = ack;
        ::close(acks[0]);
        // The checks that may end the test wait until here, when the writer has been killed and
        // reaped and the pipe closed.
        ASSERT_TRUE(started) << "the writer died before its first save";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        for (const auto& name : namesIn(folder))
            EXPECT_TRUE(name == "prefs.json" || name.starts_with("prefs.json.tmp-")) << name;
        // Counts rounds where a temporary file lies beside the real one. A lone temporary file,
        // from a first save cut short, is not counted.
        if (namesIn(folder).size() > 1) ++cutOff;
        if (!fs::exists(file)) {
            // In an even round the kill may come before the first save is done, so a missing file
            // is fine there; in an odd round the file was known to exist.
            EXPECT_FALSE(afterFirstSave) << "the file vanished while being replaced";
            continue;
        }
        Log reopenLog;
        Preferences reopened(file, reopenLog);
        // Opening may mention the clean-up at Info level. A warning would mean that the kill left
        // a file that does not load.
        for (const LogEntry& e : reopenLog.entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.message;
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"prefs.json"}) << "a cut-off save's file is removed";
        EXPECT_EQ(reopened.GetFloat("CS_Game1HighScore"), 700);
        // Falls back to 0 when the writer was killed after its first save and before its second.
        const float score = reopened.GetFloat("CS_Game2HighScore", 0);
        // The file may be ahead of the last number received but not behind it: killed after saving
        // 13 and before sending it, the writer leaves 13 in the file while finished is 12.
        EXPECT_GE(score, static_cast<float>(finished)) << "a finished save was lost";
        // The writer stores only whole scores and a sound setting of 0 or 1, so anything else
        // would be a mix of two saves.
        EXPECT_EQ(score, std::floor(score));
        const float sound = reopened.GetFloat("SoundVolume", 0);
        EXPECT_TRUE(sound == 0 || sound == 1) << sound;
        if (finished > 0) ++kept;
    }
    // Guards against a writer that never gets going, which would make every round pass trivially.
    EXPECT_GT(kept, 0) << "no round got past the first save";
    std::cout << "kill rounds: " << rounds << ", with finished saves: " << kept << ", cut off mid-save: " << cutOff << "\n";
}

// A temporary file is only stale once its writer is gone: one of a live process stays.
TEST_F(PreferencesTest, OnlyTheTemporaryFilesOfEndedWritersAreRemoved) {
    // A child that exits at once and is waited for gives a process id that no longer belongs to a
    // running process.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const fs::path file = dir / "prefs.json";
    std::ofstream(file) << "{\"a\": 1}";
    // The name of a temporary file carries the process id of its writer and then a number; the id
    // tells whether the writer is still there.
    const std::string endedTemp = "prefs.json.tmp-" + std::to_string(ended) + "-0";
    // The parent of the test process plays the live writer: it is another process, and it is still
    // running.
    const std::string liveTemp = "prefs.json.tmp-" + std::to_string(::getppid()) + "-3";
    // The last two names must be left alone for other reasons: one has no process id to look up,
    // and the other belongs to a different preferences file.
    for (const std::string& name : {endedTemp, liveTemp, std::string("prefs.json.tmp-x"), std::string("other.json.tmp-1-1")})
        std::ofstream(dir / name) << "{";
    Log log;
    Preferences prefs(file, log);
    EXPECT_EQ(prefs.GetFloat("a"), 1);
    const std::vector<std::string> left = namesIn(dir);
    EXPECT_EQ(std::count(left.begin(), left.end(), endedTemp), 0);
    for (const std::string& name : {liveTemp, std::string("prefs.json.tmp-x"), std::string("other.json.tmp-1-1")})
        EXPECT_EQ(std::count(left.begin(), left.end(), name), 1) << name;
}

}  // namespace
}  // namespace tiga
