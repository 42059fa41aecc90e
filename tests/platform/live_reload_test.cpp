// Live reload on a headless engine with a scripted watcher: edits show once settled, a fault keeps the last
// good scene with its message in the notice, and only the files a scene uses reload it. Then the notice
// as drawn.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>

#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/scene_reload.h"
#include "platform/widgets.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

namespace fs = std::filesystem;

// The test says which files changed, as a watcher would.
class ScriptedWatcher final : public FileWatcher {
public:
    std::vector<std::string> changes;
    std::vector<std::string> notes;
    // Hands the list over and leaves an empty one behind, so a change is told once. Returning a
    // copy would report it again at every update.
    std::vector<std::string> takeChanges() override { return std::exchange(changes, {}); }
    std::vector<std::string> takeNotes() override { return std::exchange(notes, {}); }
};

// The text sits on line 4 of the file, so that errors about it say so.
std::string greeting(const std::string& text) {
    // The text goes in as raw JSON, so the caller brings the quotes. That lets a test put a number
    // there for a wrong type, or an open quote for a file that does not parse.
    return "{\n  \"objects\": [\n    {\"name\": \"Greeting\", \"components\": [\n      {\"type\": \"Text\", \"text\": " + text +
           "}\n    ]}\n  ]\n}\n";
}

// Enough of a PNG for the resources to read its size.
std::string pngOf(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is given because the text starts with zero bytes. They are the chunk's size, 13
    // in four bytes with the highest first, and then its name.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // Each number is written highest byte first, as PNG wants: a width of 8 becomes 0, 0, 0, 8.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    // Width and height take 8 of the header's 13 bytes and these five fill the rest. There is no
    // checksum and no pixel data, so it serves only where the size alone is read.
    return png + std::string(5, '\0');
}

constexpr float kFrame = 1.0f / 60;

class LiveRig {
public:
    // The files are written before the engine is made and are not reported as changes, so a test
    // starts with nothing waiting to reload.
    explicit LiveRig(const std::vector<std::pair<std::string, std::string>>& files) {
        for (auto& [rel, text] : files) write(rel, text);
        engine = std::make_unique<Engine>(EngineConfig{dir, ""});
        auto scripted = std::make_unique<ScriptedWatcher>();
        // The reloader takes ownership of the watcher. This plain pointer is kept to script it and
        // is good only as long as the reloader lives.
        watcher = scripted.get();
        reloader = std::make_unique<SceneReloader>(*engine, std::move(scripted));
    }
    ~LiveRig() {
        // The reloader works on the engine by reference and puts the engine's own downloader back
        // when it goes, so it must go first.
        reloader.reset();
        engine.reset();
    }

    // Changes the file without telling the watcher. Use save() when the reloader should hear of
    // it.
    void write(const std::string& rel, const std::string& text) { folder.write(rel, text); }
    // A save the watcher reports.
    void save(const std::string& rel, const std::string& text) {
        write(rel, text);
        watcher->changes.push_back(rel);
    }
    // In each frame the reloader goes before the engine, so a reload it makes is already in place
    // when the engine plays that frame.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            reloader->update(kFrame);
            engine->frame(kFrame);
        }
    }
    // The quiet time in whole frames, rounded down, and three more to make up for the rounding and
    // leave room for the reload itself.
    void settle() { frames(static_cast<int>(SceneReloader::kQuietSeconds / kFrame) + 3); }

    // Builds the draw list anew at each call, so the texts are those of the present moment, the
    // scene's and the notice's together.
    std::vector<std::string> texts() {
        buildDrawList(*engine, list);
        std::vector<std::string> out;
        for (const DrawItem& item : list)
            if (item.kind == DrawKind::Text) out.push_back(item.text);
        return out;
    }
    bool shows(const std::string& text) {
        auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The notice's lines as drawn, hint included; empty when there is none.
    std::string bar() {
        std::string out;
        bool hint = false;
        for (const std::string& t : texts()) {
            if (t == SceneReloader::kHint) hint = true;
            if (t.find("error") != std::string::npos || t == SceneReloader::kHint) out += t + "\n";
        }
        return hint ? out : "";
    }

    // Declared first, so it is destroyed last, after the engine that reads from it. The path below
    // refers into it, which ties a rig to the place where it was built.
    test::TempFolder folder{"live"};
    const fs::path& dir = folder.path();
    std::unique_ptr<Engine> engine;
    ScriptedWatcher* watcher = nullptr;
    std::unique_ptr<SceneReloader> reloader;
    DrawList list;
};

TEST(LiveReload, AnEditShowsOnceSavesSettleAndAFaultKeepsTheLastGoodScene) {
    struct Case {
        const char* fault;
        std::string text;      // the broken line's value
        std::string message;  // in the bar, after the file and its line
    };
    const Case cases[] = {
        {"not JSON", "\"Bonjour\" \"again\"", "not valid JSON"},
        {"a wrong field type", "5", "objects[0].components[0].text: expected a text, found 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        LiveRig rig({{"scenes/hello.json", greeting("\"Hello\"")}});
        ASSERT_TRUE(rig.reloader->start("hello"));
        rig.frames(1);
        EXPECT_TRUE(rig.shows("Hello"));

        // Half of a save: the quote is left open, so loading this would raise a fault. Six frames
        // are a tenth of a second, too short for the reloader to act on it.
        rig.save("scenes/hello.json", greeting("\"Bonj"));
        rig.frames(6);
        rig.save("scenes/hello.json", greeting("\"Bonjour\""));  // the editor's second write
        rig.frames(6);
        EXPECT_TRUE(rig.shows("Hello")) << "nothing before the writes have settled";
        // Twelve frames after the first write there is still no reload, so neither the broken text
        // nor the finished one has been read.
        EXPECT_EQ(rig.reloader->reloads(), 0);
        rig.settle();
        EXPECT_EQ(rig.reloader->reloads(), 1) << "two writes, one reload";
        EXPECT_TRUE(rig.shows("Bonjour"));
        EXPECT_FALSE(rig.shows("Hello"));
        EXPECT_EQ(rig.bar(), "");

        rig.save("scenes/hello.json", greeting(c.text));
        rig.settle();
        EXPECT_TRUE(rig.shows("Bonjour")) << "the last good scene plays on";
        std::string bar = rig.bar();
        EXPECT_NE(bar.find("scenes/hello.json:4:"), std::string::npos) << bar;
        EXPECT_NE(bar.find(c.message), std::string::npos) << bar;
        EXPECT_NE(bar.find(SceneReloader::kHint), std::string::npos) << bar;
        EXPECT_TRUE(rig.engine->log().contains(LogLevel::Warning, "the last good one plays on"));

        rig.save("scenes/hello.json", greeting("\"Hello again\""));
        rig.settle();
        EXPECT_TRUE(rig.shows("Hello again"));
        EXPECT_EQ(rig.bar(), "") << "a good save takes the notice away";
    }
}

TEST(LiveReload, OnlyTheFilesASceneUsesReloadIt) {
    LiveRig rig({{"scenes/hello.json", greeting("\"Hello\"")},
                 {"scenes/other.json", greeting("\"Other\"")},
                 {"images/unused.png", pngOf(2, 2)}});
    ASSERT_TRUE(rig.reloader->start("hello"));
    rig.frames(1);
    // A mark made in play and not in any file. Building the scene again would put "Hello" back, so
    // the mark's survival proves that the scene was left alone.
    rig.engine->findByPath("Greeting")->GetComponent<Text>()->text = "Changed in play";

    // Four changes that the scene does not depend on: another scene, a picture it does not name, a
    // picture that is new and a file of no known use.
    rig.save("scenes/other.json", greeting("\"Still other\""));
    rig.save("images/unused.png", pngOf(4, 4));
    rig.save("images/new.png", pngOf(4, 4));
    rig.save("notes.txt", "a file of no scene");
    rig.settle();
    EXPECT_EQ(rig.reloader->reloads(), 0);
    EXPECT_TRUE(rig.shows("Changed in play")) << "the scene was not built again";
    // The index is refreshed even when no scene reloads, so a picture added now can be found by
    // what asks for it later.
    EXPECT_TRUE(rig.engine->resources().sprite("images/new")) << "yet the index has the new file";
}

TEST(LiveReload, AnEditedBaseReloadsTheLevelThatExtendsIt) {
    // The level has no text of its own, so a text on screen can come only from the base it
    // extends.
    LiveRig rig({{"scenes/bases/card.json", greeting("\"Hello\"")},
                 {"scenes/level.json", R"({"extends": "bases/card", "objects": [{"name": "Mine"}]})"}});
    ASSERT_TRUE(rig.reloader->start("level"));
    // Only the base is reported. To reload the level, the reloader must know that loading it also
    // read this file.
    rig.save("scenes/bases/card.json", greeting("\"Bonjour\""));
    rig.settle();
    EXPECT_EQ(rig.reloader->reloads(), 1);
    EXPECT_EQ(rig.engine->activeSceneName(), "level");
    EXPECT_TRUE(rig.shows("Bonjour"));
    EXPECT_NE(rig.engine->findByPath("Mine"), nullptr);
}

// A picture the scene names counts whether it was there or not: adding the missing one fixes the scene.
TEST(LiveReload, PicturesReloadTheSceneFoundOrNot) {
    const std::string scene = R"({"objects": [
        {"name": "Dot", "components": [{"type": "Image", "sprite": "images/dot"}]},
        {"name": "Star", "components": [{"type": "Image", "sprite": "images/star"}]}]})";
    LiveRig rig({{"scenes/pictures.json", scene}, {"images/dot.png", pngOf(2, 2)}});
    EXPECT_TRUE(rig.reloader->start("pictures")) << "a missing picture does not refuse the scene";
    EXPECT_NE(rig.engine->notice().find("images/star"), std::string::npos) << "but the notice tells of it";

    // The size goes from 2 x 2 to 8 x 6, so the width tells whether the new file was read.
    rig.save("images/dot.png", pngOf(8, 6));
    rig.settle();
    ASSERT_EQ(rig.reloader->reloads(), 1);
    // Looked up after the reload and not before, since a reload builds the objects again and a
    // reference taken earlier would point into the old scene.
    const SpriteRef& dot = rig.engine->findByPath("Dot")->GetComponent<Image>()->sprite;
    EXPECT_EQ(dot->width, 8) << "the picture read again, not the cached one";
    EXPECT_NE(rig.engine->notice().find("images/star"), std::string::npos) << "still missing";

    rig.save("images/star.png", pngOf(3, 3));
    rig.settle();
    EXPECT_EQ(rig.reloader->reloads(), 2);
    EXPECT_FALSE(rig.engine->findByPath("Star")->GetComponent<Image>()->sprite->missing) << "found in the new index";
    EXPECT_EQ(rig.engine->notice(), "");
}

TEST(LiveReload, AFolderThatGoesReloadsWhatTheSceneUsedInIt) {
    LiveRig rig({{"scenes/pictures.json", R"({"objects": [{"name": "Cat", "components": [{"type": "Image", "sprite": "images/animals/cat"}]}]})"},
                 {"images/animals/cat.png", pngOf(2, 2)}});
    ASSERT_TRUE(rig.reloader->start("pictures"));
    // The folder alone is reported, not the picture that was in it. The reloader has to match it
    // against the names of used files that lie below it.
    fs::remove_all(rig.dir / "images/animals");
    rig.watcher->changes.push_back("images/animals");
    rig.settle();
    EXPECT_EQ(rig.reloader->reloads(), 1);
    EXPECT_NE(rig.engine->notice().find("images/animals/cat"), std::string::npos) << rig.engine->notice();
}

// A level's questions come through the downloader, not the resources: fetching them counts as using them.
TEST(LiveReload, ADocumentFetchedFromTheContentFolderReloadsTheScene) {
    LiveRig rig({{"scenes/hello.json", greeting("\"Hello\"")}, {"questions/words.xml", "<quiz/>"}});
    ASSERT_TRUE(rig.reloader->start("hello"));
    ASSERT_TRUE(rig.engine->services().download);
    // The fetch is told to look in the rig's own folder, so the document comes from the disk. It
    // goes through the downloader the reloader has put in the engine, which notes what is fetched.
    FetchOptions options;
    options.contentDir = rig.dir;
    auto fetch = rig.engine->services().download->start("questions/words.xml", options);
    // Waits for the fetch to end, so the document is already noted as used when it is saved again
    // below.
    rig.engine->services().download->settle();
    ASSERT_TRUE(fetch->isDone());
    EXPECT_EQ(fetch->text(), "<quiz/>") << "the fetch itself goes through";

    rig.save("questions/words.xml", "<quiz><record/></quiz>");
    rig.settle();
    EXPECT_EQ(rig.reloader->reloads(), 1);
    // The number was raised by the reload, so code that remembers the one it read under can
    // compare the two and read again.
    EXPECT_GT(rig.engine->resources().generation(), 0u) << "what kept the document can tell it is stale";
}

TEST(LiveReload, ASceneRefusedAtTheStartWaitsForAFix) {
    LiveRig rig({{"scenes/hello.json", greeting("5")}});
    EXPECT_FALSE(rig.reloader->start("hello"));
    // The refused scene still counts as the active one. That is how a later save of its file is
    // known to matter.
    EXPECT_EQ(rig.engine->activeSceneName(), "hello");
    rig.frames(1);
    EXPECT_NE(rig.bar().find("scenes/hello.json:4:"), std::string::npos) << rig.bar();

    rig.save("scenes/hello.json", greeting("\"Hello\""));
    rig.settle();
    EXPECT_TRUE(rig.shows("Hello"));
    EXPECT_EQ(rig.bar(), "");
}

// The content folder replaced by a fresh copy: the watcher says so and reports the new folder's files. The
// note is in the bar at once, stays through the reload it brings, under a fault if there is one, and goes
// with the next.
TEST(LiveReload, TheWatchersNoteIsInTheBarThroughTheReloadItBrings) {
    const std::string replaced = "the watched folder /x/content was replaced: watching the new one";
    LiveRig rig({{"scenes/hello.json", greeting("\"Hello\"")}});
    ASSERT_TRUE(rig.reloader->start("hello"));
    rig.watcher->notes.push_back("the watched folder /x/content was moved or removed: watching its path for a new one");
    // One frame is enough: a note is shown without the quiet time that file changes wait for.
    rig.frames(1);
    EXPECT_NE(rig.engine->notice().find("was moved or removed"), std::string::npos) << "said at once";
    EXPECT_TRUE(rig.engine->log().contains(LogLevel::Warning, "was moved or removed"));

    rig.watcher->notes.push_back(replaced);
    rig.save("scenes/hello.json", greeting("\"Hello from the copy\""));
    rig.settle();
    EXPECT_EQ(rig.reloader->reloads(), 1);
    EXPECT_TRUE(rig.shows("Hello from the copy"));
    // The earlier note of the folder having moved is replaced, not added to, because the newer one
    // makes it out of date.
    EXPECT_EQ(rig.engine->notice(), replaced) << "the last note alone, through the reload it brought";
    EXPECT_EQ(rig.engine->noticeHint(), "") << "nothing to fix";

    rig.save("scenes/hello.json", greeting("5"));
    rig.settle();
    // Position 0 means that the notice begins with the fault, with no note before it.
    EXPECT_EQ(rig.engine->notice().find("scenes/hello.json:4:"), 0u) << rig.engine->notice();
    EXPECT_EQ(rig.engine->notice().find(replaced), std::string::npos) << "gone with the next reload";
    EXPECT_EQ(rig.engine->noticeHint(), SceneReloader::kHint);

    // A note with no file change, so no reload follows. The fault stays in force and the note goes
    // on a line below it.
    rig.watcher->notes.push_back(replaced);
    rig.frames(1);
    EXPECT_TRUE(rig.engine->notice().starts_with("scenes/hello.json:4:")) << "the fault first";
    EXPECT_TRUE(rig.engine->notice().ends_with("\n" + replaced)) << rig.engine->notice();
    // This is the first reload since the note came, so it clears the fault and keeps the note. The
    // save after it is the second, and takes the note away.
    rig.save("scenes/hello.json", greeting("\"Hello\""));
    rig.settle();
    EXPECT_EQ(rig.engine->notice(), replaced) << "the fault fixed, the note kept for this reload";
    rig.save("scenes/hello.json", greeting("\"Hello again\""));
    rig.settle();
    EXPECT_EQ(rig.engine->notice(), "");
}

TEST(LiveReload, AWatcherGoneLeavesTheEngineAsItWas) {
    LiveRig rig({{"scenes/hello.json", greeting("\"Hello\"")}});
    // Kept only to compare addresses. The reloader's going may end this downloader, so nothing may
    // be read through the pointer afterwards.
    Downloader* noting = rig.engine->services().download.get();
    rig.reloader.reset();
    EXPECT_NE(rig.engine->services().download.get(), noting) << "the engine's own downloader is back";
    // A load made after the reloader has gone, so any use still being noted would show in the next
    // check.
    ASSERT_TRUE(rig.engine->loadSceneNow("hello"));
    EXPECT_TRUE(rig.engine->resources().uses().empty()) << "nothing is noted without a reload to use it";
}

// ---- the notice as drawn

struct NoticeRig {
    Engine engine{{"", ""}};
    DrawList list;
    // The result refers to the rig's one list, which the next draw fills again. Read what is
    // needed from it before drawing once more.
    const DrawList& draw() {
        buildDrawList(engine, list);
        return list;
    }
};

TEST(Notice, IsABandOverTheSceneWithItsLinesAndHint) {
    NoticeRig rig;
    rig.engine.newScene("Any").AddChild("Panel").AddComponent<Image>().color = {0, 0, 1, 1};
    EXPECT_EQ(rig.draw().size(), 1u) << "no notice: the scene alone";

    rig.engine.setNotice("scenes/a.json:1:2: error: first\nscenes/a.json:3:4: error: second", "fix it");
    const DrawList& list = rig.draw();
    // One picture of the scene, the band, two lines of the notice and the hint, in the order they
    // are drawn.
    ASSERT_EQ(list.size(), 5u);
    const DrawItem& band = list[1];
    EXPECT_EQ(band.kind, DrawKind::Picture) << "after the scene: drawn over it";
    // The third corner is the far one from the first. It meets the canvas size because y runs
    // upwards, which puts the top at the largest y; the first line below is higher for the same
    // reason.
    EXPECT_EQ(band.corners[2], kCanvasSize) << "across the top of the canvas";
    EXPECT_EQ(band.corners[0].x, 0);
    EXPECT_LT(band.color.r, 0.6f);
    EXPECT_GT(band.color.r, 3 * band.color.g) << "red";
    EXPECT_GE(band.color.a, 0.9f);
    EXPECT_EQ(list[2].text, "scenes/a.json:1:2: error: first");
    EXPECT_EQ(list[3].text, "scenes/a.json:3:4: error: second");
    EXPECT_EQ(list[4].text, "fix it");
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_GE(list[i].fontSize, 28) << "readable at 1280 x 720";
        EXPECT_GE(list[i].corners[0].y, band.corners[0].y) << "inside the band";
        EXPECT_GT(list[i].color.g, 0.8f) << "light on the dark band";
    }
    EXPECT_GT(list[2].corners[0].y, list[3].corners[0].y) << "the first line on top";

    rig.engine.clearNotice();
    EXPECT_EQ(rig.draw().size(), 1u);
}

TEST(Notice, LongTextIsCutToThreeLines) {
    NoticeRig rig;
    // The line is cut to the limit with its three dots counted in, so the drawn text is exactly
    // kNoticeLineLength bytes.
    std::string longLine = "scenes/a.json:1:2: error: " + std::string(200, 'x');
    std::string accented = std::string(kNoticeLineLength - 4, 'a') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";  // two bytes each: the cut falls in one
    rig.engine.setNotice(longLine + "\n" + accented + "\nthird\nfourth\nfifth");
    const DrawList& list = rig.draw();
    ASSERT_EQ(list.size(), 4u) << "the band and three lines; no hint was given";
    EXPECT_EQ(list[1].text.size(), kNoticeLineLength);
    EXPECT_TRUE(list[1].text.ends_with("xxx...")) << list[1].text;
    // The dots leave room for kNoticeLineLength - 3 bytes, one more than the letters "a" take. The
    // next letter needs two, so it is dropped whole and the line ends one byte short of the limit.
    EXPECT_EQ(list[2].text, std::string(kNoticeLineLength - 4, 'a') + "...") << "never half a letter";
    // Five lines came in and three are drawn. The last of them carries the count of the ones left
    // out, "fourth" and "fifth".
    EXPECT_EQ(list[3].text, "third (2 more)");
}

}  // namespace
}  // namespace tiga
