// Replacing a file in one step: the new bytes land whole, and a failed replace leaves the old file and no
// temporary one.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

using test::TempFolder;

namespace fs = std::filesystem;

// Runs replaceFileAtomically on paths in a temporary folder, once where it can succeed and once
// where a step must fail. Both tests look at the same three results: the returned flag, the error
// text, and the names left in the folder, which would give away a temporary file.
class AtomicFile : public ::testing::Test {
protected:
    static std::string read(const fs::path& file) { return TempFolder::read(file); }
    std::vector<std::string> names() const { return folder.names(); }
    TempFolder folder{"atomic"};
    // Refers to folder, so it must stay declared below it: members are initialised in the order
    // they are declared.
    const fs::path& dir = folder.path();
};

TEST_F(AtomicFile, NewBytesReplaceTheOldAndNothingIsLeftBeside) {
    const fs::path file = dir / "list.json";
    // Starts non-empty, so the check below proves that a success clears the text.
    std::string error = "stale";
    ASSERT_TRUE(replaceFileAtomically(file, "first", error));
    EXPECT_EQ(error, "");
    // The length is spelled out because a plain literal would end at the NUL: 6 letters, the NUL
    // and 10 more characters make 17.
    const std::string bytes("second\0with a NUL", 17);
    ASSERT_TRUE(replaceFileAtomically(file, bytes, error));
    EXPECT_EQ(read(file), bytes);
    EXPECT_EQ(names(), std::vector<std::string>{"list.json"});
}

TEST_F(AtomicFile, AFailedReplaceSaysWhichStepAndCleansUp) {
    std::string error;
    // A folder that is not empty cannot be replaced by a file, so the temporary file gets written
    // beside it and only the rename fails.
    fs::create_directories(dir / "taken" / "inside");
    EXPECT_FALSE(replaceFileAtomically(dir / "taken", "bytes", error));
    EXPECT_TRUE(error.starts_with("renaming " + (dir / "taken").string() + ".tmp-")) << error;
    EXPECT_TRUE(error.ends_with(": Is a directory")) << error;
    EXPECT_EQ(names(), std::vector<std::string>{"taken"});

    // Here the parent folder does not exist, so the very first step fails, and the parent must not
    // be made on the way.
    EXPECT_FALSE(replaceFileAtomically(dir / "missing" / "file", "bytes", error));
    EXPECT_TRUE(error.starts_with("creating " + (dir / "missing" / "file").string() + ".tmp-")) << error;
    EXPECT_TRUE(error.ends_with(": No such file or directory")) << error;
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace tiga
