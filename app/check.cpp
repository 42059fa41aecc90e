// Checking a content folder, one kind of file at a time.
#include "app/check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <string_view>

#include "app/check_files.h"
#include "app/check_links.h"
#include "app/check_pictures.h"
#include "app/check_place.h"
#include "app/game_types.h"
#include "app/look_check.h"
#include "pairs/pairs_problems.h"
#include "platform/animation_clip.h"
#include "platform/engine.h"
#include "platform/download.h"
#include "platform/house_ads.h"
#include "platform/json_place.h"
#include "platform/scene_file.h"
#include "platform/sdl/font_check.h"
#include "platform/text_helpers.h"
#include "quiz/question_document.h"
#include "quiz/quiz_problems.h"
#include "words/words_pictures.h"
#include "words/words_problems.h"

namespace tiga {

namespace {

struct CheckContext {
    Engine& engine;
    std::vector<Diagnostic>& problems;
    std::vector<Diagnostic>& warnings;
    LookCheck looks{engine};
    void problem(const std::string& file, const std::string& message, TextPlace place = {}) {
        problems.push_back({file, place, Severity::Error, message});
    }
    void warning(const std::string& file, const std::string& message, TextPlace place = {}) {
        warnings.push_back({file, place, Severity::Warning, message});
    }
    // Lines that readers wrote, in the compilers' form or as "FILE: TEXT".
    void problemLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) problems.push_back(parseDiagnostic(line));
    }
    void warningLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) warnings.push_back(parseDiagnostic(line, Severity::Warning));
    }
};

bool under(std::string_view rel, std::string_view folder) { return rel.size() > folder.size() && rel.substr(0, folder.size()) == folder; }

bool hasExtension(std::string_view rel, const std::vector<std::string>& extensions) {
    size_t dot = rel.rfind('.');
    if (dot == std::string_view::npos || rel.find('/', dot) != std::string_view::npos) return false;
    return std::find(extensions.begin(), extensions.end(), rel.substr(dot)) != extensions.end();
}

std::string firstBytes(const std::filesystem::path& file, size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// ---- the kinds

bool isScene(std::string_view rel) { return under(rel, "scenes/") && hasExtension(rel, {".json"}); }

// A game's rules for its scenes, beyond what reading them checks: one line per finding, "OBJECT: what".
// Base scenes are not levels (they lack a level's list), so only the levels are held to them.
using SceneFindings = std::vector<std::string> (*)(const GameObject& root);
struct SceneRule {
    SceneFindings problems;  // or none
    SceneFindings warnings;  // or none
};
constexpr SceneRule kSceneRules[] = {
    {pairsSceneProblems, nullptr},
    {wordsSceneProblems, wordsSceneWarnings},
    {quizSceneProblems, quizSceneWarnings},
    {nullptr, wordsPictureWarnings},
};

// "OBJECT: Component.field... what" names the place where the file writes that field, when it does.
TextPlace placeOfFinding(const std::string& text, const std::string& line) {
    size_t colon = line.find(": ");
    if (colon == std::string::npos) return {};
    size_t fieldEnd = std::min(line.find(' ', colon + 2), line.size());
    std::string field = line.substr(colon + 2, fieldEnd - colon - 2);
    if (field.find('.') == std::string::npos) return {};
    return placeOfField(text, line.substr(0, colon), field);
}

void checkSceneRules(CheckContext& ctx, const std::string& rel, const std::string& text, const GameObject& root) {
    if (under(rel, "scenes/bases/")) return;
    for (const SceneRule& rule : kSceneRules) {
        if (rule.problems)
            for (const std::string& line : rule.problems(root)) ctx.problem(rel, line, placeOfFinding(text, line));
        if (rule.warnings)
            for (const std::string& line : rule.warnings(root)) ctx.warning(rel, line, placeOfFinding(text, line));
    }
}

void checkScene(CheckContext& ctx, const std::string& rel, const std::filesystem::path& file) {
    std::string name(withoutExtension(rel).substr(std::string_view("scenes/").size()));
    SceneBuildResult built = buildScene(ctx.engine, name);
    ctx.problemLines(built.errors);
    if (!jsonFileTooLarge(file).empty()) return;  // said by the build, and not read whole here
    std::string text = readTextFile(file);
    std::vector<Diagnostic> links = sceneLinkProblems(ctx.engine.resources(), rel, text);
    ctx.problems.insert(ctx.problems.end(), links.begin(), links.end());
    if (!built.root) return;
    checkSceneRules(ctx, rel, text, *built.root);
    SceneLooks looks = ctx.looks.checkScene(name, *built.root);
    ctx.problems.insert(ctx.problems.end(), looks.problems.begin(), looks.problems.end());
    ctx.warnings.insert(ctx.warnings.end(), looks.warnings.begin(), looks.warnings.end());
}

bool isAnimation(std::string_view rel) { return under(rel, "animations/") && hasExtension(rel, Resources::animationExtensions()); }

// "curves[0].property" as the segments a JSON path names: keys, and "[i]" for items.
std::vector<std::string> pathSegments(std::string_view path) {
    std::vector<std::string> segments;
    std::string current;
    for (char c : path) {
        if (c == '.' || c == '[') {
            if (!current.empty()) segments.push_back(current);
            current = c == '[' ? "[" : "";
        } else {
            current += c;
            if (c == ']') {
                segments.push_back(current);
                current.clear();
            }
        }
    }
    if (!current.empty()) segments.push_back(current);
    return segments;
}

// A reader's message about a small JSON file ("line 3, column 5: not valid JSON", or "border: expected
// ..."), placed in the file where it says.
Diagnostic placedInJson(const std::string& rel, const std::filesystem::path& file, const std::string& message) {
    Diagnostic d{rel, {}, Severity::Error, message};
    int line = 0, column = 0, used = 0;
    if (std::sscanf(message.c_str(), "line %d, column %d: %n", &line, &column, &used) == 2 && used > 0) {
        d.place = {line, column};
        d.text = message.substr(static_cast<size_t>(used));
        return d;
    }
    size_t colon = message.find(": ");
    std::string_view path = std::string_view(message).substr(0, colon == std::string::npos ? 0 : colon);
    if (!path.empty() && path.find(' ') == std::string_view::npos) d.place = jsonPlace(readTextFile(file), pathSegments(path));
    return d;
}

void checkAnimation(CheckContext& ctx, const std::string& rel, const std::filesystem::path& file) {
    Resources& resources = ctx.engine.resources();
    if (!resources.animation(withoutExtension(rel))) ctx.problems.push_back(placedInJson(rel, file, resources.lastError()));
}

bool isPicture(std::string_view rel) { return hasExtension(rel, Resources::pictureExtensions()); }

// Its bytes first, so that a picture too large to show is never decoded; then its pixels, as the game
// decodes them, since a file cut short or damaged past its header says nothing of it there.
void checkPicture(CheckContext& ctx, const std::string& rel, const std::filesystem::path& file) {
    if (std::string problem = pictureFileProblem(rel, file); !problem.empty()) return ctx.problem(rel, problem);
    std::string why;
    if (!ctx.looks.pictures().of(file, &why))
        ctx.problem(rel, "the picture would not load (" + why + "): the game draws its colour in its place");
}

bool isFont(std::string_view rel) { return under(rel, "fonts/") && hasExtension(rel, {".ttf", ".otf"}); }

void checkFont(CheckContext& ctx, const std::string& rel, const std::filesystem::path& file) {
    std::string why;
    if (!fontOpens(file, why))
        ctx.problem(rel, "the font cannot be used (" + why + "): its texts are drawn in the default font, or in another of the game's if this is it");
}

bool isBorderFile(std::string_view rel) { return under(rel, "images/") && hasExtension(rel, {".json"}); }

// A picture's border file sits beside it with the same name; one with no picture there is a slip too.
void checkBorderFile(CheckContext& ctx, const std::string& rel, const std::filesystem::path& file) {
    auto sprite = ctx.engine.resources().sprite(withoutExtension(rel));
    if (!sprite) return ctx.problem(rel, "expected a picture of the same name beside it (.png, .jpg or .jpeg), found none");
    Sprite read = *sprite;
    if (std::string error = readSpriteBorder(file, read); !error.empty()) ctx.problems.push_back(placedInJson(rel, file, error));
}

bool isSound(std::string_view rel) { return hasExtension(rel, Resources::soundExtensions()); }

void checkSound(CheckContext& ctx, const std::string& rel, const std::filesystem::path& file) {
    std::string head = firstBytes(file, 12);
    if (hasExtension(rel, {".wav"})) {
        if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE")
            ctx.problem(rel, "expected a WAVE sound (a RIFF/WAVE header), found none");
    } else if (hasExtension(rel, {".ogg"})) {
        if (head.substr(0, 4) != "OggS") ctx.problem(rel, "expected an Ogg sound (starting with OggS), found none");
    } else if (head.substr(0, 3) != "ID3" && !(head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
                                               (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0)) {
        ctx.problem(rel, "expected an MP3 sound (an ID3 tag or a frame header), found none");
    }
}

bool isQuestionDocument(std::string_view rel) { return hasExtension(rel, {".xml"}); }

// With the game's own loader, going on past each fault so that an author sees them all at once.
void checkQuestionDocument(CheckContext& ctx, const std::string& rel, const std::filesystem::path& file) {
    // A document past what a fetch reads is never parsed by the game, so it is not parsed here either.
    const size_t limit = FetchOptions{}.maxBytes;
    std::error_code error;
    if (std::uintmax_t size = std::filesystem::file_size(file, error); !error && size > limit)
        return ctx.problem(rel, "the document is " + mebibytes(size, limit) + "; the game reads question documents of at most " +
                                    mebibytes(limit, limit) + ", so it is never read");
    const std::string text = readTextFile(file);
    QuestionDocumentReader::Options options;
    options.resources = &ctx.engine.resources();
    options.keepGoing = true;
    options.reportMissing = true;
    QuestionDocumentReader reader(options);
    QuestionList questions;
    XmlRecords records;
    reader.read(text, questions, records);
    for (const DocumentProblem& p : reader.problems()) ctx.problem(rel, p.message, {p.line, 0});
}

bool isHouseAdverts(std::string_view rel) { return rel == "ads/house.json"; }

// The names of the content's scenes ("CS_GameWord2"), bases left out.
std::vector<std::string> sceneNames(const Resources& resources) {
    std::vector<std::string> names;
    for (const std::string& rel : resources.allFiles())
        if (under(rel, "scenes/") && !under(rel, "scenes/bases/") && hasExtension(rel, {".json"}))
            names.push_back(std::filesystem::path(rel).stem().string());
    return names;
}

// Each advert's game is one the file names, and each game's scenes are there to play.
void checkAdvertGames(CheckContext& ctx, const std::string& rel, const HouseAdsSettings& ads) {
    std::vector<std::string> scenes = sceneNames(ctx.engine.resources());
    for (size_t g = 0; g < ads.games.size(); ++g)
        for (const std::string& series : ads.games[g].scenes)
            if (std::none_of(scenes.begin(), scenes.end(), [&](const std::string& s) { return sceneOfSeries(s, series); }))
                ctx.problem(rel, "games[" + std::to_string(g) + "].scenes: no scene is named \"" + series +
                                     "\" or is a numbered level of it");
    auto named = [&](const std::string& game) {
        return std::any_of(ads.games.begin(), ads.games.end(), [&](const HouseGame& g) { return g.name == game; });
    };
    for (auto [list, adverts] : {std::pair{"banners", &ads.banners}, std::pair{"interstitials", &ads.interstitials}})
        for (size_t i = 0; i < adverts->size(); ++i)
            if (const std::string& game = (*adverts)[i].game; !game.empty() && !named(game))
                ctx.problem(rel, std::string(list) + "[" + std::to_string(i) + "].game: \"" + game +
                                     "\" is not the name of one of \"games\"");
}

// The desktop's own adverts, read as the player reads them; problems come with the file and the place.
void checkHouseAdverts(CheckContext& ctx, const std::string& rel, const std::filesystem::path&) {
    std::vector<std::string> problems;
    HouseAdsSettings ads = readHouseAds(ctx.engine.resources(), problems);
    ctx.problemLines(problems);
    if (problems.empty()) checkAdvertGames(ctx, rel, ads);
}

// A file belongs to the first kind that claims it; files of no kind are not checked.
struct ContentKind {
    bool (*claims)(std::string_view rel);
    void (*check)(CheckContext& ctx, const std::string& rel, const std::filesystem::path& file);
};

constexpr ContentKind kKinds[] = {
    {isScene, checkScene},
    {isAnimation, checkAnimation},
    {isPicture, checkPicture},
    {isFont, checkFont},
    {isBorderFile, checkBorderFile},
    {isSound, checkSound},
    {isQuestionDocument, checkQuestionDocument},
    {isHouseAdverts, checkHouseAdverts},
};

const ContentKind* kindOf(std::string_view rel) {
    for (const ContentKind& kind : kKinds)
        if (kind.claims(rel)) return &kind;
    return nullptr;
}

// A broken base is reported by every scene that extends it: keep the first of equal lines.
void dropRepeats(std::vector<Diagnostic>& lines) {
    std::set<std::string> seen;
    std::erase_if(lines, [&seen](const Diagnostic& line) { return !seen.insert(line.format()).second; });
}

std::string counted(size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

void printText(const CheckReport& report, std::ostream& out) {
    for (const Diagnostic& d : report.problems) out << d.format() << '\n';
    for (const Diagnostic& d : report.warnings) out << d.format() << '\n';
    out << counted(static_cast<size_t>(report.filesChecked), "file", "files") << " checked, "
        << (report.problems.empty() ? "no problems" : counted(report.problems.size(), "problem", "problems"));
    if (!report.warnings.empty()) out << ", " << counted(report.warnings.size(), "warning", "warnings");
    out << '\n';
}

void printJson(const CheckReport& report, std::ostream& out) {
    for (const Diagnostic& d : report.problems) out << d.toJson().dump() << '\n';
    for (const Diagnostic& d : report.warnings) out << d.toJson().dump() << '\n';
    Json summary;
    summary["files"] = report.filesChecked;
    summary["errors"] = report.problems.size();
    summary["warnings"] = report.warnings.size();
    out << summary.dump() << '\n';
}

}  // namespace

CheckReport checkContent(const std::filesystem::path& contentDir) {
    CheckReport report;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        report.problems.push_back({contentDir.string(), {}, Severity::Error, "expected a content folder, found none"});
        return report;
    }
    registerGameTypes();
    Engine engine(EngineConfig{contentDir, ""}, Services::headless());
    CheckContext ctx{engine, report.problems, report.warnings};
    report.problems = entryProblems(contentDir, report.filesChecked);
    for (const UnreadableFolder& folder : engine.resources().unreadableFolders())
        report.problems.push_back({folder.path == "." ? contentDir.string() : folder.path, {}, Severity::Error,
                                   unreadableFolderText(folder)});
    for (const std::string& rel : engine.resources().allFiles()) {
        const ContentKind* kind = kindOf(rel);
        if (!kind) continue;
        kind->check(ctx, rel, contentDir / rel);
        ++report.filesChecked;
    }
    dropRepeats(report.problems);
    dropRepeats(report.warnings);
    return report;
}

std::vector<std::string> formatted(const std::vector<Diagnostic>& diagnostics) {
    std::vector<std::string> lines;
    for (const Diagnostic& d : diagnostics) lines.push_back(d.format());
    return lines;
}

int runCheck(const std::filesystem::path& contentDir, std::ostream& out, CheckOutput output) {
    CheckReport report = checkContent(contentDir);
    if (output == CheckOutput::Json) printJson(report, out);
    else printText(report, out);
    return report.problems.empty() ? 0 : 1;
}

}  // namespace tiga
