// The desktop's file watcher on a real folder: a save in place, a save by renaming over the file, a file
// in a folder made after the watch began, and the folder itself replaced by a fresh copy.
#include <gtest/gtest.h>


#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "platform/file_watcher.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

namespace fs = std::filesystem;

class FileWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        write("scenes/a.json", "{}");
        write("scenes/b.json", "{}");
        std::string error;
        watcher = makePlatformFileWatcher(dir, error);
        ASSERT_TRUE(watcher) << error;
    }
    void TearDown() override { watcher.reset(); }

    void write(const std::string& rel, const std::string& text) { folder.write(rel, text); }

    // Waits until `rel` is among the changes (everything seen on the way is kept in `seen`).
    bool changes(const std::string& rel) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            for (std::string& c : watcher->takeChanges()) seen.insert(std::move(c));
            if (seen.count(rel)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    test::TempFolder folder{"watch"};
    const fs::path& dir = folder.path();
    std::unique_ptr<FileWatcher> watcher;
    std::set<std::string> seen;
};

TEST_F(FileWatcherTest, SeesSavesRenamesAndNewFolders) {
    EXPECT_TRUE(watcher->takeChanges().empty()) << "nothing has changed yet";

    write("scenes/a.json", "{\"objects\": []}");
    EXPECT_TRUE(changes("scenes/a.json"));

    write("scenes/.b.json.swp", "{\"objects\": []}");
    fs::rename(dir / "scenes/.b.json.swp", dir / "scenes/b.json");
    EXPECT_TRUE(changes("scenes/b.json"));

    // Written at once after the folder is made: the watch on it may come later than the file.
    fs::create_directories(dir / "images/animals");
    write("images/animals/cat.json", "{}");
    EXPECT_TRUE(changes("images/animals/cat.json"));
    write("images/animals/cat.json", "{\"border\": [1, 1, 1, 1]}");
    seen.clear();
    EXPECT_TRUE(changes("images/animals/cat.json")) << "the new folder is watched from then on";

    seen.clear();
    fs::remove(dir / "scenes/a.json");
    EXPECT_TRUE(changes("scenes/a.json")) << "a file removed";
}

// Waits until `want` says yes of what the watcher has said (changes and notes kept as they come).
struct Heard {
    std::set<std::string> changes;
    std::vector<std::string> notes;
    bool until(FileWatcher& watcher, const std::function<bool()>& want) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            for (std::string& c : watcher.takeChanges()) changes.insert(std::move(c));
            for (std::string& n : watcher.takeNotes()) notes.push_back(std::move(n));
            if (want()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool noted(const std::string& part) const {
        return std::any_of(notes.begin(), notes.end(), [&](const std::string& n) { return n.find(part) != std::string::npos; });
    }
};

// An editor or `git checkout` may put a fresh copy in the folder's place: the watches follow the old folder,
// so the path is watched again, at once or once a new folder is there, and said so.
TEST(FileWatcher, AFolderReplacedIsWatchedAgainByItsPath) {
    const char* const ways[] = {"renamed away, the copy renamed in at once", "renamed away, the copy in later",
                                "removed, the copy in later"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        test::TempFolder folder{"rewatch"};
        const fs::path content = folder / "content", old = folder / "content.old", fresh = folder / "content.new";
        folder.write("content/scenes/a.json", "{}");
        folder.write("content/images/cat.json", "{}");
        folder.write("content.new/scenes/a.json", "{\"objects\": []}");
        folder.write("content.new/sounds/new.wav", "RIFF");
        std::string error;
        auto watcher = makePlatformFileWatcher(content, error);
        ASSERT_TRUE(watcher) << error;
        Heard heard;

        if (std::string_view(way).starts_with("removed")) fs::remove_all(content);
        else fs::rename(content, old);
        if (!std::string_view(way).ends_with("at once")) {
            ASSERT_TRUE(heard.until(*watcher, [&] { return heard.noted("was moved or removed"); }));
        }
        fs::rename(fresh, content);
        ASSERT_TRUE(heard.until(*watcher, [&] { return heard.noted("was replaced: watching the new one"); }));
        EXPECT_NE(heard.notes.back().find(content.string()), std::string::npos) << heard.notes.back();
        ASSERT_TRUE(heard.until(*watcher, [&] { return heard.changes.count("sounds/new.wav") > 0; }));
        EXPECT_TRUE(heard.changes.count("scenes/a.json")) << "every file of the new folder counts as changed";
        EXPECT_TRUE(heard.changes.count("images")) << "and every folder of the old one";

        heard.changes.clear();
        if (fs::exists(old)) folder.write("content.old/scenes/a.json", "{\"objects\": [{}]}");
        folder.write("content/scenes/b.json", "{}");
        ASSERT_TRUE(heard.until(*watcher, [&] { return heard.changes.count("scenes/b.json") > 0; })) << "the new folder is watched";
        EXPECT_FALSE(heard.changes.count("scenes/a.json")) << "a save in the old folder is not one of the new";
    }
}

TEST(FileWatcher, NeedsAFolder) {
    std::string error;
    EXPECT_FALSE(makePlatformFileWatcher("/no/such/folder/for/tiga", error));
    EXPECT_NE(error.find("/no/such/folder/for/tiga"), std::string::npos) << error;
}

}  // namespace
}  // namespace tiga
