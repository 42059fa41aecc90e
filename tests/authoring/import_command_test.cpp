// `tiga import`: its arguments, what it prints where, its exit codes, and -o never leaving a partial file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/import_command.h"
#include "tests/support/temp_folder.h"
#include "authoring/import.h"

namespace tiga::test {
namespace {

namespace fs = std::filesystem;

// Runs the import command inside the test process, with string streams in place of the terminal,
// and checks exit code, printed text and files together. Each test gets its own temporary folder,
// writes its sources there, and passes their paths to run(), which leaves both streams in out and
// err. The next run() overwrites them, so a test checks one run before it starts another. Expected
// documents come from calling importText directly with the same text, so these tests cover what
// the command adds around the importer, not the format of the document.
class ImportCommand : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) { return folder.write(name, text); }
    static std::string read(const fs::path& file) { return TempFolder::read(file); }
    std::vector<std::string> names() const { return folder.names(); }
    int run(std::vector<std::string> args) {
        std::ostringstream o, e;
        const int code = runImport(args, o, e);
        out = o.str();
        err = e.str();
        return code;
    }

    TempFolder folder{"import"};
    // Refers to the path held by folder, so folder must stay declared above it: members are
    // initialised in the order they are declared.
    const fs::path& dir = folder.path();
    std::string out, err;
};

const char* const kTwoQuestions =
    "Which is a fruit? {=A mango ~A chair}\n"
    "\n"
    "Match. {=cat -> kucing =dog -> anjing}\n"
    "\n"
    "// a comment\n"
    "Rain is wet. {T}\n";

// The files named here are not created by the test, so each case also shows that a bad argument is
// reported as such, with exit code 2, and not as a missing file, which would be 1.
TEST_F(ImportCommand, ArgumentsThatMakeNoSenseExitTwoWithTheUsage) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "import needs a format (gift, moodle or tsv) and a file"},
        {{"csv", "a.csv"}, "import reads gift, moodle or tsv, not \"csv\""},
        {{"gift"}, "import needs a file to read"},
        {{"gift", "a.gift", "b.gift"}, "unknown argument \"b.gift\""},
        {{"gift", "a.gift", "--as", "cards"}, "--as takes quiz, words or pairs, not \"cards\""},
        {{"gift", "a.gift", "--bonus", "-5"}, "--bonus takes a whole number from 0 to 1000000, not \"-5\""},
        {{"gift", "a.gift", "--time", "0"}, "--time takes a whole number of seconds from 1 to 3600, not \"0\""},
        {{"gift", "a.gift", "--time", "2.5"}, "--time takes a whole number of seconds from 1 to 3600, not \"2.5\""},
        {{"gift", "a.gift", "-o"}, "-o needs a value"},
        {{"gift", "a.gift", "--seed", "1"}, "unknown argument \"--seed\""},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(error);
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(err, "tiga: " + error + "\nusage:\n" + importUsage());
        EXPECT_EQ(out, "");
    }
    // Help wins over the missing file, which is an error in the {"gift"} case above, and as an
    // answer that was asked for it goes to standard output with exit code 0.
    EXPECT_EQ(run({"gift", "--help"}), 0);
    EXPECT_EQ(out, "usage:\n" + importUsage());
}

TEST_F(ImportCommand, WritesToStandardOutputAndNotesAsCompilersDo) {
    const std::string file = write("animals.gift", kTwoQuestions);
    EXPECT_EQ(run({"gift", file, "--bonus", "300", "--time", "9"}), 0);
    ImportOptions options;
    options.bonus = 300;
    options.time = 9;
    // Comparing with importText shows that both options reach the importer and that nothing else
    // is mixed into the document. The literal <Bonus> check that follows is needed because the
    // comparison alone would still pass if the importer ignored the bonus on both sides.
    EXPECT_EQ(out, importText(ImportFormat::Gift, ImportKind::Quiz, kTwoQuestions, options).output);
    EXPECT_NE(out.find("<Bonus>300</Bonus>"), std::string::npos);
    EXPECT_EQ(err, file + ":3: warning: a matching question is not a multiple-choice question: left out\n"
                   "2 questions imported, 1 left out\n");

    EXPECT_EQ(run({"gift", file, "--as", "pairs"}), 0);
    EXPECT_NE(out.find("\"secondText\": \"anjing\""), std::string::npos);
    EXPECT_TRUE(err.ends_with("left out\n2 pairs imported, 2 left out\n")) << err;

    // A note about the whole file has no line.
    const std::string picture = write("picture.xml",
                                      "<quiz><question type='truefalse'><questiontext><text>&lt;img src='cat.png'&gt;Cats?</text>"
                                      "</questiontext><answer fraction='100'><text>true</text></answer>"
                                      "<answer fraction='0'><text>false</text></answer></question></quiz>");
    EXPECT_EQ(run({"moodle", picture, "--content", (dir / "nothing").string()}), 0);
    EXPECT_EQ(err, picture + ":1: warning: no picture \"cat\" in images/: the question keeps no picture\n"
                             "1 question imported, 0 left out\n");
    EXPECT_EQ(run({"moodle", picture, "--content", ""}), 0);
    EXPECT_EQ(err, picture + ": warning: 1 picture is left out: no content folder was given to look them up in\n"
                             "1 question imported, 0 left out\n");
}

TEST_F(ImportCommand, FilesThatCannotBeImportedExitOneAndPrintNothing) {
    const std::string big = (dir / "big.tsv").string();
    // The temporary stream closes at the end of this statement, so the file exists by the time
    // resize_file, which cannot create one, stretches it.
    std::ofstream(big).put('x');
    fs::resize_file(big, 50u * 1024 * 1024);  // sparse: the size is refused before any of it is read
    // The length is given because the text holds NUL bytes, which would otherwise end it. The
    // literal is in two pieces because the letter a is a hex digit and would be read as part of
    // \xFE.
    const std::string utf16 = write("utf16.tsv", std::string("\xFF\xFE" "a\0\t\0b\0", 8));
    const std::string matching = write("matching.gift", "Match. {=cat -> kucing =dog -> anjing}\n");
    // The first three are turned down before there is any text to import, so no count follows the
    // error. The last two get as far as the importer, and their error is followed by the "0 ...
    // imported" line. In the first, 52428800 - 16777216 = 35651584 bytes over.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"tsv", big},
         big + ": error: the file is 52428800 bytes, 35651584 bytes over the limit of 16 MiB (16777216 bytes); split it "
               "into smaller files\n"},
        {{"tsv", (dir / "missing.tsv").string()}, (dir / "missing.tsv").string() + ": error: no such file\n"},
        {{"tsv", dir.string()}, dir.string() + ": error: is a folder, not a file\n"},
        {{"tsv", utf16}, utf16 + ": error: the file is UTF-16; save it as UTF-8\n0 questions imported, 0 left out\n"},
        {{"gift", matching, "--as", "words"},
         matching + ":1: warning: a matching question is not a short-answer question: left out\n" + matching +
             ": error: no short-answer question found: words come from those (1 left out: see the warnings)\n"
             "0 words imported, 1 left out\n"},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(args[1]);
        EXPECT_EQ(run(args), 1);
        EXPECT_EQ(err, expected);
        EXPECT_EQ(out, "");
    }
}

TEST_F(ImportCommand, OutputFileIsReplacedWholeOrNotAtAll) {
    const std::string gift = write("animals.gift", kTwoQuestions);
    const std::string bad = write("bad.gift", "// nothing here\n");
    const fs::path level = dir / "level.xml";
    write("level.xml", "the old document");

    // Success replaces the file, and leaves nothing else beside it.
    EXPECT_EQ(run({"gift", gift, "-o", level.string()}), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(read(level), importText(ImportFormat::Gift, ImportKind::Quiz, kTwoQuestions, {}).output);
    // The whole listing is compared, so a temporary file left beside the output would fail the
    // test under any name.
    EXPECT_EQ(names(), (std::vector<std::string>{"animals.gift", "bad.gift", "level.xml"}));

    // A file that does not import leaves the old one as it was.
    write("level.xml", "the old document");
    EXPECT_EQ(run({"gift", bad, "-o", level.string()}), 1);
    EXPECT_EQ(read(level), "the old document");
    EXPECT_EQ(names(), (std::vector<std::string>{"animals.gift", "bad.gift", "level.xml"}));

    // A write that fails at the last step leaves no temporary file behind.
    fs::create_directories(dir / "taken" / "inside");
    // A folder stands where the file should go, so the new document can be prepared but the final
    // rename onto it fails.
    EXPECT_EQ(run({"gift", gift, "-o", (dir / "taken").string()}), 1);
    // The leading newline requires the error to start a line of its own after the import notes,
    // and "(renaming " shows that it was the last step that failed.
    EXPECT_NE(err.find("\n" + (dir / "taken").string() + ": error: cannot be written (renaming "), std::string::npos) << err;
    EXPECT_TRUE(err.ends_with(": Is a directory)\n")) << err;
    EXPECT_EQ(names(), (std::vector<std::string>{"animals.gift", "bad.gift", "level.xml", "taken"}));
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));

    // No folder is made for it.
    EXPECT_EQ(run({"gift", gift, "-o", (dir / "no" / "level.xml").string()}), 1);
    EXPECT_NE(err.find(": No such file or directory)"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "no"));
}

// -o writes a regular file, or a new one, and nothing else: a pipe or a device stays what it is (as root,
// `-o /dev/null` would otherwise put a file in the place of /dev/null). A link is written through.
TEST_F(ImportCommand, OutputOnlyEverReplacesARegularFile) {
    const std::string gift = write("animals.gift", kTwoQuestions);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir / "to-pipe");
    std::vector<std::pair<std::string, const char*>> refused = {{"pipe", "a named pipe"}, {"to-pipe", "a named pipe"}};
    // Only root may make a device; one like /dev/null, in the test's own folder.
    if (::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) refused.push_back({"null", "a device"});
    for (const auto& [name, kind] : refused) {
        SCOPED_TRACE(name);
        const fs::path output = dir / name;
        // Nothing reads from the pipe, so an ordinary open for writing would block here instead of
        // giving exit code 1.
        EXPECT_EQ(run({"gift", gift, "-o", output.string()}), 1);
        // The message begins with the path as it was given but names the file the link leads to as
        // the one that is a pipe.
        const std::string target = (dir / (name == "to-pipe" ? "pipe" : name)).string();
        EXPECT_TRUE(err.ends_with("\n" + output.string() + ": error: cannot be written (" + target + " is " + kind +
                                  ", not a regular file: it is left as it is)\n"))
            << err;
        // symlink_status looks at the entry itself without following it, so a link that had been
        // replaced by a regular file would be noticed too.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(output)));
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    // The device counts only where mknod succeeded: 2 refused entries and the gift file make 3
    // names, or 4 with the device.
    EXPECT_EQ(names().size(), refused.size() + 1) << "nothing but the gift file and those refused";

    // A link to a file: the file gets the document, the link stays a link.
    write("real.xml", "the old document");
    fs::create_symlink("real.xml", dir / "level.xml");
    EXPECT_EQ(run({"gift", gift, "-o", (dir / "level.xml").string()}), 0) << err;
    EXPECT_TRUE(fs::is_symlink(dir / "level.xml"));
    EXPECT_EQ(read(dir / "real.xml"), importText(ImportFormat::Gift, ImportKind::Quiz, kTwoQuestions, {}).output);
}

}  // namespace
}  // namespace tiga::test
