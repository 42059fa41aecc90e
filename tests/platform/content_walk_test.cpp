// The walk the content index is made from: a folder that cannot be read is named, and the walk goes on.
#include "platform/content_walk.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::vector<std::string> keys(const ContentWalk& walk) {
    std::vector<std::string> out;
    for (const auto& [rel, file] : walk.files) out.push_back(rel);
    return out;
}

TEST(ContentWalk, AFolderThatCannotBeReadIsNamedAndTheWalkGoesOnPastIt) {
    TempFolder content{"walk"};
    for (const char* rel : {"a/cat.png", "b/dog.png", "b/deep/cow.png", "c/one.wav", "c/two.wav", "d/hen.png", "top.json"})
        content.write(rel, "x");
    // "b" cannot be opened at all; "c" fails after its first entry, as a folder does that goes away midway.
    const FolderLister lister = [&](const fs::path& folder, std::vector<fs::directory_entry>& entries) {
        if (folder == content / "b") return std::make_error_code(std::errc::permission_denied);
        std::error_code ec = listFolder(folder, entries);
        if (folder != content / "c") return ec;
        std::sort(entries.begin(), entries.end());
        entries.resize(1);
        return std::make_error_code(std::errc::io_error);
    };
    const ContentWalk walk = walkContent(content.path(), lister);
    EXPECT_EQ(keys(walk), (std::vector<std::string>{"a/cat.png", "c/one.wav", "d/hen.png", "top.json"}));
    EXPECT_EQ(walk.files.at("d/hen.png"), content / "d/hen.png");
    ASSERT_EQ(walk.unreadable.size(), 2u);
    EXPECT_EQ(walk.unreadable[0].path, "b");
    EXPECT_EQ(walk.unreadable[0].reason, std::make_error_code(std::errc::permission_denied).message());
    EXPECT_EQ(walk.unreadable[1].path, "c");
    EXPECT_EQ(unreadableFolderText(walk.unreadable[0]),
              "the folder cannot be read (Permission denied): the game passes over every file in it and below it");
}

TEST(ContentWalk, TheContentFolderItselfUnreadableIsNamedAsDot) {
    TempFolder content{"walk"};
    content.write("scenes/a.json", "{}");
    const ContentWalk walk = walkContent(content.path(), [](const fs::path&, std::vector<fs::directory_entry>&) {
        return std::make_error_code(std::errc::permission_denied);
    });
    EXPECT_TRUE(walk.files.empty());
    ASSERT_EQ(walk.unreadable.size(), 1u);
    EXPECT_EQ(walk.unreadable[0].path, ".");
}

// Links to files count as the files; a link to a folder is not entered (it could lead out, or round).
TEST(ContentWalk, LinksToFilesAreFilesAndLinksToFoldersAreNotEntered) {
    TempFolder content{"walk"};
    content.write("images/cat.png", "x");
    fs::create_symlink("cat.png", content / "images/kitten.png");
    fs::create_directory_symlink("..", content / "images/up");
    const ContentWalk walk = walkContent(content.path());
    EXPECT_EQ(keys(walk), (std::vector<std::string>{"images/cat.png", "images/kitten.png"}));
    EXPECT_TRUE(walk.unreadable.empty());
}

}  // namespace
}  // namespace tiga
