// Tests for where and how the preference store saves: two processes on one file keep each other's
// changes, a link is written through, and a read-only file stays as it is.
#include "platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/store_lock.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using Values = std::map<std::string, float>;

std::string allMessages(const Log& log) {
    std::string text;
    for (const auto& e : log.entries()) text += std::string(logLevelName(e.level)) + ": " + e.message + "\n";
    return text;
}

class PreferencesSaving : public ::testing::Test {
protected:
    TempFolder folder{"prefs-saving"};
    const fs::path file = folder / "prefs.json";
    Log log;
};

// Two windows open on one store, each saving in turn: every change of either is in the file at the end,
// and each sees the other's once it has saved.
TEST_F(PreferencesSaving, TwoStoresOnOneFileKeepEachOthersChanges) {
    folder.write("prefs.json", R"({"CS_Game1HighScore": 500, "Gone": 1, "Name": 2})");
    Preferences a(file, log), b(file, log);
    a.SetFloat("CS_Game2HighScore", 40);
    b.SetFloat("CS_Game2HighScore", 30);  // lower: the other's 40 stays
    b.SetFloat("CS_Game3HighScore", 900);
    a.DeleteKey("Gone");
    b.SetFloat("SoundVolume", 0);
    a.SetFloat("SoundVolume", 1);  // not a high score: the last change is kept
    b.SetFloat("Name", 3);
    const Values expected = {
        {"CS_Game1HighScore", 500}, {"CS_Game2HighScore", 40}, {"CS_Game3HighScore", 900}, {"Name", 3}, {"SoundVolume", 1}};
    EXPECT_EQ(Preferences(file, log).values(), expected);
    EXPECT_EQ(b.values(), expected);
    EXPECT_EQ(allMessages(log), "");

    // Deleting everything is meant: what the other saved goes too, and what it sets afterwards stays.
    a.DeleteAll();
    b.SetFloat("CS_Game1HighScore", 600);
    EXPECT_EQ(Preferences(file, log).values(), (Values{{"CS_Game1HighScore", 600}}));
}

// Two processes, each saving its own high scores, a shared one and a setting in a loop, at the same time.
TEST_F(PreferencesSaving, TwoWritersAtOnceLoseNoScoreEitherWrote) {
    constexpr int kSaves = 100;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            Log childLog;
            Preferences prefs(file, childLog);
            for (int i = 1; i <= kSaves; ++i) {
                const std::string own = "Writer" + std::to_string(w) + "Level" + std::to_string(i) + "HighScore";
                prefs.SetFloat(own, static_cast<float>(i));
                prefs.SetFloat("SharedHighScore", static_cast<float>(w * 1000 + i));
                prefs.SetFloat("Writer" + std::to_string(w) + "Volume", static_cast<float>(i));
            }
            ::_exit(childLog.entries().empty() ? 0 : 1);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed or warned";
    }
    Preferences after(file, log);
    EXPECT_EQ(allMessages(log), "");
    int lost = 0;
    for (int w = 0; w < 2; ++w) {
        for (int i = 1; i <= kSaves; ++i)
            lost += after.GetFloat("Writer" + std::to_string(w) + "Level" + std::to_string(i) + "HighScore") != i;
        EXPECT_EQ(after.GetFloat("Writer" + std::to_string(w) + "Volume"), kSaves);
    }
    EXPECT_EQ(lost, 0) << "high scores lost of " << 2 * kSaves;
    EXPECT_EQ(after.GetFloat("SharedHighScore"), 1000 + kSaves);
    EXPECT_EQ(after.values().size(), 2u * kSaves + 3);
}

// The file read again at a save is damaged (by another program: a save of ours never leaves it so): it
// is kept aside, and this store's values take its place.
TEST_F(PreferencesSaving, AFileDamagedSinceItWasReadIsSetAsideAtTheNextSave) {
    folder.write("prefs.json", R"({"CS_Game1HighScore": 700})");
    Preferences prefs(file, log);
    folder.write("prefs.json", "{\"CS_Game1High");
    prefs.SetFloat("SoundVolume", 0);
    ASSERT_EQ(log.entries().size(), 1u) << allMessages(log);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "set aside as " + (folder / "prefs.json.damaged").string() +
                                                    ", saving this game's values in its place"))
        << allMessages(log);
    EXPECT_EQ(TempFolder::read(folder / "prefs.json.damaged"), "{\"CS_Game1High");
    EXPECT_EQ(Preferences(file, log).values(), (Values{{"CS_Game1HighScore", 700}, {"SoundVolume", 0}}));
}

TEST_F(PreferencesSaving, ASaveWaitsForTheOtherWritersLock) {
    std::string error;
    auto held = std::make_unique<StoreLock>(folder / "prefs.json.lock", error);
    ASSERT_TRUE(held->held()) << error;
    Preferences prefs(file, log);
    std::thread release([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        held.reset();
    });
    const auto start = std::chrono::steady_clock::now();
    prefs.SetFloat("CS_Game1HighScore", 700);
    const auto waited = std::chrono::steady_clock::now() - start;
    release.join();
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_EQ(Preferences(file, log).GetFloat("CS_Game1HighScore"), 700);
    EXPECT_EQ(allMessages(log), "");
}

TEST_F(PreferencesSaving, ALockHeldForTooLongIsSaidOnceAndTheSaveStillLands) {
    std::string error;
    const StoreLock held(folder / "prefs.json.lock", error);
    ASSERT_TRUE(held.held()) << error;
    Preferences prefs(file, log);
    prefs.SetFloat("a", 1);
    ASSERT_EQ(log.entries().size(), 1u) << allMessages(log);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "preferences saved to " + file.string() + " without the store's lock"))
        << allMessages(log);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "another process has held it for over 2 seconds")) << allMessages(log);
    EXPECT_EQ(Preferences(file, log).GetFloat("a"), 1);
}

// A store kept elsewhere behind a link: the link stays a link, and what it leads to holds the values.
TEST_F(PreferencesSaving, ALinkIsWrittenThroughAndStaysALink) {
    struct Case {
        const char* name;
        const char* target;  // as the link says it, from the folder of the link
        const char* before;  // the target's text, or nothing: a link to a file not made yet
    };
    const Case cases[] = {
        {"relative", "saves/real.json", R"({"a": 1})"},
        {"to a file not there yet", "saves/new.json", nullptr},
        {"through a second link", "hop.json", R"({"a": 1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder{"prefs-link"};
        fs::create_directories(caseFolder / "saves");
        fs::path real = caseFolder / c.target;
        if (std::string(c.target) == "hop.json") {
            fs::create_symlink("saves/real.json", real);
            real = caseFolder / "saves/real.json";
        }
        if (c.before) caseFolder.write(fs::relative(real, caseFolder.path()).string(), c.before);
        const fs::path link = caseFolder / "prefs.json";
        fs::create_symlink(c.target, link);
        Log caseLog;
        {
            Preferences prefs(link, caseLog);
            EXPECT_EQ(prefs.GetFloat("a"), c.before ? 1 : 0);
            prefs.SetFloat("b", 2);
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.target);
        Values expected = {{"b", 2}};
        if (c.before) expected["a"] = 1;
        EXPECT_EQ(Preferences(real, caseLog).values(), expected);
        EXPECT_EQ(allMessages(caseLog), "");
    }
}

TEST_F(PreferencesSaving, ADamagedFileBehindALinkIsSetAsideBesideItself) {
    folder.write("saves/real.json", "{\"a\": ");
    fs::create_symlink("saves/real.json", file);
    Preferences prefs(file, log);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "set aside as " + (folder / "saves/real.json.damaged").string()))
        << allMessages(log);
    prefs.SetFloat("b", 2);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(Preferences(folder / "saves/real.json", log).values(), (Values{{"b", 2}}));
    EXPECT_EQ(TempFolder::read(folder / "saves/real.json.damaged"), "{\"a\": ");
}

TEST_F(PreferencesSaving, AReadOnlyFileIsKeptAndSaidOnce) {
    const std::string text = "{\"CS_Game1HighScore\": 700}";
    folder.write("prefs.json", text);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Preferences prefs(file, log);
    int saved = 0;
    prefs.onSaved = [&saved] { ++saved; };
    prefs.SetFloat("CS_Game1HighScore", 900);
    prefs.SetFloat("SoundVolume", 0);
    ASSERT_EQ(log.entries().size(), 1u) << allMessages(log);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "preferences file " + file.string() + " is read-only: it is kept as it is"))
        << allMessages(log);
    EXPECT_EQ(TempFolder::read(file), text);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(prefs.GetFloat("CS_Game1HighScore"), 900);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"prefs.json"});

    // Made writable again, the next save carries every change kept meanwhile.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    prefs.SetFloat("CS_Game2HighScore", 10);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(Preferences(file, log).values(),
              (Values{{"CS_Game1HighScore", 900}, {"CS_Game2HighScore", 10}, {"SoundVolume", 0}}));
}

}  // namespace
}  // namespace tiga
