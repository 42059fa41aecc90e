// `tiga check` on what it used to pass and the game then refuses or shows wrong: scenes and documents
// named but not there, entries that are no files, fonts that do not open, pictures cut short, damaged
// or too large, and sizes that make a part of a scene vanish.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/check.h"
#include "tests/support/damaged_font.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

// tests/fixtures/check: every line it must give, in order. Besides these files, Quiz's question document
// and good.jpg give none, nor do the objects of Sizes.json after "Fine".
const std::vector<std::string> kProblems = {
    "images/cut.jpg: error: expected a JPEG picture that reaches its end marker (FF D9), found it cut short",
    "images/cut.png: error: the picture would not load (read beyond end of data): the game draws its colour in its place",
    "images/huge.png: error: the picture is 20000 x 20000 pixels; pictures up to 8192 pixels a side and 32 megapixels in "
    "all are shown",
    "images/noise.jpg: error: expected a JPEG marker at byte 1315, found FF 8E, which no JPEG holds: the file is damaged",
    "images/tall.jpg: error: the picture is 100 x 9000 pixels; pictures up to 8192 pixels a side and 32 megapixels in all "
    "are shown",
    "scenes/Menu.json:6:64: error: objects[0].components[0].sceneName: expected a scene of the content folder "
    "(scenes/NAME.json), found \"StartMenu\", which names nothing",
    "scenes/Menu.json:9:48: error: objects[3].set.YemoLoadLevel.levelName: expected a scene of the content folder "
    "(scenes/NAME.json), found \"Level2\", which names nothing",
    "scenes/Menu.json:12:12: error: set.Play/YemoLoadLevel.levelName: expected a scene of the content folder "
    "(scenes/NAME.json), found \"Quizz\", which names nothing",
    "scenes/Menu.json:12:53: error: Caption: Text.fontSize is -1: the text is never drawn",
    "scenes/Menu.json:10:73: error: Footer: Text.fontSize is -2: the text is never drawn",
    "scenes/Quiz.json:4:74: error: objects[0].components[0].xmlWebAddress: expected a question document inside the content "
    "folder, found \"questions/lost.xml\", which names nothing",
    "scenes/Quiz.json:5:74: error: objects[1].components[0].xmlWebAddress: expected a question document inside the content "
    "folder, found \"../questions/q.xml\", which leaves it",
    "scenes/Quiz.json:6:70: error: objects[2].components[0].xmlWebAddress: expected an http:// or https:// address, a "
    "file: address or a path inside the content folder, found \"ftp://example.org/q.xml\", which the game does not fetch",
    "scenes/Sizes.json:4:77: error: Title: Text.fontSize is 0: the text is never drawn",
    "scenes/Sizes.json:5:101: error: Sign: TextMesh.fontSize is -4: the text is never drawn",
    "scenes/Sizes.json:6:64: error: Board: GridLayout.cellSize is 0 x 80: every child it lays out is drawn at no size",
    "scenes/bases/menu.json:6:64: error: objects[1].components[0].sceneName: expected a scene of the content folder "
    "(scenes/NAME.json), found \"Gone\", which names nothing",
    "scenes/bases/menu.json:7:76: error: Caption: Text.fontSize is 0: the text is never drawn",
};

// What the game mends or what a clip may grow is a warning.
const std::vector<std::string> kWarnings = {
    "scenes/Sizes.json:8:95: warning: Strip: GridLayout.constraintCount is 0: the grid takes 1 row instead",
    "scenes/Sizes.json:9:23: warning: Line: the rectangle is 300 x 0: nothing of it is drawn, unless a clip or a script "
    "grows it",
    "scenes/Sizes.json:10:27: warning: Squashed: the rectangle is 0 x 50: nothing of it is drawn, unless a clip or a "
    "script grows it",
    "scenes/Sizes.json:12:114: warning: Push: Button.pressedScale is 0: the button vanishes while it is pressed",
};

TEST(CheckRefused, FindsWhatThePlayerWouldMeetOnlyInPlay) {
    CheckReport report = checkContent(TIGA_TEST_FIXTURES "/check");
    EXPECT_EQ(formatted(report.problems), kProblems);
    EXPECT_EQ(formatted(report.warnings), kWarnings);
}

// A content folder of a test's own, written file by file.
struct Folder {
    test::TempFolder dir{"check"};
    void scene(const std::string& name, const std::string& objects) const {
        dir.write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
    }
    std::vector<std::string> problemsOf(const std::string& file) const {
        std::vector<std::string> lines = formatted(checkContent(dir.path()).problems);
        std::erase_if(lines, [&](const std::string& line) { return !line.starts_with(file + ":"); });
        return lines;
    }
};

// The folder's index passes over what is not a regular file, so in play such a scene or picture is
// simply not there; a loader naming the folder scene is told why.
TEST(CheckRefused, EntriesThatAreNoFilesAreProblems) {
    Folder f;
    std::filesystem::create_directories(f.dir / "scenes/Level.json");
    std::filesystem::create_directories(f.dir / "images/old.png");
    std::filesystem::create_directories(f.dir / "images/pictures");  // a folder named as one
    ASSERT_EQ(::mkfifo((f.dir / "images/pipe.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("nowhere.wav", f.dir / "sounds.wav");
    f.dir.write("images/real.png.txt", "a note");
    f.scene("Menu", R"({"name": "Play", "components": [{"type": "KwilLoadLevel", "levelName": "Level"}]})");

    CheckReport report = checkContent(f.dir.path());
    std::vector<std::string> expected = {
        "images/old.png: error: expected a regular file, found a folder: the game passes it over",
        "images/pipe.png: error: expected a regular file, found a named pipe: the game passes it over",
        "scenes/Level.json: error: expected a scene file, found a folder: the game passes it over",
        "sounds.wav: error: expected a regular file, found a link to nothing: the game passes it over",
        "scenes/Menu.json:1:72: error: objects[0].components[0].levelName: expected a scene of the content folder "
        "(scenes/NAME.json), found \"Level\", which is a folder, not a file",
    };
    EXPECT_EQ(formatted(report.problems), expected);
    EXPECT_EQ(report.filesChecked, 5);  // the four entries and the scene
}

// The quiz reads a document of the folder as the fetch does: up to 16 MiB. Files are made sparse, so
// the test writes next to nothing; named .txt, so that the check does not read them as documents too.
TEST(CheckRefused, QuestionDocumentsPastTheFetchLimitAreProblems) {
    struct Row {
        const char* what;
        std::uintmax_t size;
        bool refused;
    };
    const Row rows[] = {
        {"at the limit", std::uintmax_t{16} << 20, false},
        {"one byte past it", (std::uintmax_t{16} << 20) + 1, true},
        {"far past it", std::uintmax_t{40} << 20, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Folder f;
        f.dir.write("questions/big.txt", "");
        std::filesystem::resize_file(f.dir / "questions/big.txt", row.size);
        f.scene("Quiz", R"({"name": "Quiz", "components": [{"type": "ZuvoGameController", "xmlWebAddress": "questions/big.txt"}]},
                           {"name": "Topic", "components": [{"type": "Category", "questionDocument": "questions/big.txt"}]})");
        std::vector<std::string> lines = f.problemsOf("scenes/Quiz.json");
        if (!row.refused) {
            EXPECT_EQ(lines, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        std::string size = row.size == (std::uintmax_t{40} << 20) ? "40 MiB" : "16777217 bytes";
        EXPECT_EQ(lines[0], "scenes/Quiz.json:1:77: error: objects[0].components[0].xmlWebAddress: expected a question document "
                            "of at most 16 MiB (the most the game reads), found \"questions/big.txt\", of " + size);
        EXPECT_NE(lines[1].find("objects[1].components[0].questionDocument: expected a question document of at most 16 MiB"),
                  std::string::npos) << lines[1];
    }
}

// A font the game cannot draw with leaves its texts to the default font, or to another of the game's.
TEST(CheckRefused, FontsThatCannotBeUsedAreProblems) {
    std::string andika = test::TempFolder::read(TIGA_TEST_CONTENT "/fonts/Andika-Regular.ttf");
    ASSERT_GT(andika.size(), 1000u);
    struct Row {
        const char* file;
        std::string bytes;
        const char* reason;  // none: it opens
        std::uintmax_t size = 0;  // made this large, sparse, after the bytes are written
    };
    const Row rows[] = {
        {"fonts/Whole.ttf", andika, nullptr},
        {"fonts/Half.ttf", andika.substr(0, andika.size() / 2), "Couldn't load font file"},
        {"fonts/Empty.ttf", "", "the file is empty"},
        {"fonts/Note.otf", "not a font", "Couldn't load font file"},
        {"fonts/Blank.ttf", test::withGlyphsOverwritten(andika), "its letters would not draw (Text has zero width)"},
        {"fonts/Huge.ttf", andika, "the file is 2048 MiB; fonts of at most 32 MiB are read", std::uintmax_t{2} << 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        Folder f;
        std::string file = f.dir.write(row.file, row.bytes);
        if (row.size) std::filesystem::resize_file(file, row.size);
        std::vector<std::string> lines = f.problemsOf(row.file);
        if (!row.reason) {
            EXPECT_EQ(lines, std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(lines, std::vector<std::string>{std::string(row.file) + ": error: the font cannot be used (" + row.reason +
                                                  "): its texts are drawn in the default font, or in another of the game's if this is it"});
    }
}

}  // namespace
}  // namespace tiga
