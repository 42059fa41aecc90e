// The desktop's file watcher on a real folder: a save in place, a save by renaming over the file, and a
// file in a folder made after the watch began.
#include <gtest/gtest.h>


#include <chrono>
#include <filesystem>
#include <fstream>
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

TEST(FileWatcher, NeedsAFolder) {
    std::string error;
    EXPECT_FALSE(makePlatformFileWatcher("/no/such/folder/for/tiga", error));
    EXPECT_NE(error.find("/no/such/folder/for/tiga"), std::string::npos) << error;
}

}  // namespace
}  // namespace tiga
