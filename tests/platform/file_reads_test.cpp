// Reading files whole: a capped read refuses what is not a regular file, stops one byte past its limit, and
// says why it gave nothing.
#include "platform/file_reads.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <limits>

#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

TEST(CappedRead, ReadsARegularFileWithinItsLimitAndSaysWhyNotOtherwise) {
    // Each row reads from one folder made afresh for the test, so the pipe and the files of four
    // and zero bytes are there before the first read.
    test::TempFolder folder("capped-read");
    folder.write("four", "abcd");
    folder.write("empty", "");
    // Opening a pipe to read normally blocks until something opens it to write. Nothing does here,
    // so a reader that opened it the plain way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string name;
        size_t limit;
        ReadFailure failure;
        std::string bytes;
        // Zero in each row but the one refused as too large. That read hands back no bytes yet
        // still reports the file's size, 4 against a limit of 3.
        std::uintmax_t size = 0;
    } cases[] = {
        {"four", 4, ReadFailure::None, "abcd"},
        {"four", std::numeric_limits<size_t>::max(), ReadFailure::None, "abcd"},
        {"empty", 0, ReadFailure::None, ""},
        {"four", 3, ReadFailure::TooLarge, "", 4},
        {"", 4, ReadFailure::Folder, ""},
        {"pipe", 4, ReadFailure::NotRegular, ""},  // and at once: nobody writes to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " within " + std::to_string(c.limit));
        const CappedRead read = readRegularFileCapped(folder / c.name, c.limit);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.size, c.size);
    }
    const CappedRead missing = readRegularFileCapped(folder / "none", 4);
    EXPECT_EQ(missing.failure, ReadFailure::NotOpened);
    EXPECT_EQ(errnoText(missing.error), "No such file or directory");
}

TEST(CappedRead, StopsWhenCancelledBeforeReading) {
    test::TempFolder folder("capped-cancel");
    folder.write("four", "abcd");
    int asked = 0;
    // The callback says yes at its first call, so a count of one shows that the read asked once
    // and gave up on that answer, with no bytes kept.
    const CappedRead read = readRegularFileCapped(folder / "four", 4, [&asked] { return ++asked > 0; });
    EXPECT_EQ(read.failure, ReadFailure::Cancelled);
    EXPECT_EQ(read.bytes, "");
    EXPECT_EQ(asked, 1);
}

TEST(WholeFile, TellsAFileThatCannotBeOpenedFromAnEmptyOne) {
    test::TempFolder folder("whole-file");
    folder.write("empty", "");
    // The length is given because the text holds a zero byte: without it the string would end
    // after "a". The carriage return must come back too, so line ends are not translated.
    folder.write("bytes", std::string("a\0b\r\n", 5));
    EXPECT_EQ(readWholeFile(folder / "empty"), std::string());
    EXPECT_EQ(readWholeFile(folder / "bytes"), std::string("a\0b\r\n", 5));
    EXPECT_EQ(readWholeFile(folder / "none"), std::nullopt);
    // The text reader folds a missing file into empty text. A caller that must tell the two apart
    // needs readWholeFile, which gives nullopt.
    EXPECT_EQ(readTextFile(folder / "none"), "");
}

}  // namespace
}  // namespace tiga
