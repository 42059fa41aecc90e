// Reading the command line and handing over to the runner, the checker or the player.
#include "app/cli.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/check.h"
#include "app/import_command.h"
#include "app/monkey.h"
#include "app/new_command.h"
#include "app/play.h"
#include "app/runner.h"
#include "app/schema_command.h"

namespace tiga {

namespace {

// Turns the arguments into one CommandLine, then starts what it asks for and returns the exit
// code. runCommandLine() first takes `--monkey` out of a run, then parseArguments() picks the mode
// from the first word and reads the rest in that mode's terms, so an option of another mode is
// refused. Problems go into `error`, and the first one stops the reading. With an error set no
// command is started: the message and the usage text go to `err`, and the exit code is 2.
bool isOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

std::optional<uint64_t> parseSeed(const std::string& text) {
    uint64_t value = 0;
    // from_chars() stops at the first character that is no digit and takes no minus sign for an
    // unsigned type, so "12x" ends early and "-1" fails; a value past 64 bits gives an error code.
    // Comparing `end` with the text's end is what refuses "12x".
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> parseCount(const std::string& text) {
    auto n = parseSeed(text);
    // The upper bound also keeps the cast to int below from overflowing.
    if (!n || *n < 1 || *n > 1'000'000) return std::nullopt;
    return static_cast<int>(*n);
}

// True means that the name is known, even when its value is bad; the caller learns of that from
// `line.error`. False makes the argument count as unknown.
bool takePlayOption(CommandLine& line, const std::string& name, const std::string& value) {
    if (name == "--frames") {
        auto n = parseCount(value);
        if (!n) line.error = "--frames takes a whole number from 1, not \"" + value + "\"";
        else line.frames = *n;
    } else if (name == "--screenshot") {
        line.screenshot = value;
        if (value.empty()) line.error = "--screenshot needs a file name";
    } else if (name == "--size") {
        // A bad size leaves width and height as they were, since parseSize() writes them only when
        // both are good.
        if (!parseSize(value, line.width, line.height)) line.error = "--size takes WIDTHxHEIGHT, as 1280x720, not \"" + value + "\"";
    } else {
        return false;
    }
    return true;
}

// An option with a value; false when `name` is not one that `mode` takes.
bool takeOption(CommandLine& line, const std::string& name, const std::string& value) {
    using Mode = CommandLine::Mode;
    // A run shares the scene, content, prefs and seed options with Play; what takePlayOption()
    // reads belongs to Play alone. `--prefs ""` stores an empty path, which is not the same as no
    // --prefs: the first asks for memory only, the second leaves the choice to the mode.
    bool playing = line.mode == Mode::Play || line.mode == Mode::Run;
    if (name == "--scene" && playing) line.scene = value;
    else if (name == "--content" && playing) line.contentDir = value;
    else if (name == "--prefs" && playing) line.prefs = std::filesystem::path(value);
    else if (name == "--seed" && playing) {
        line.seed = parseSeed(value);
        if (!line.seed) line.error = "--seed takes a whole number, 0 or more, not \"" + value + "\"";
    } else if (line.mode == Mode::Play) {
        return takePlayOption(line, name, value);
    } else {
        return false;
    }
    return true;
}

// `run --monkey SECONDS`: the same options as run, and no scenario file.
CommandLine parseArguments(const std::vector<std::string>& args, bool monkey) {
    using Mode = CommandLine::Mode;
    CommandLine line;
    // The authors' tools read their own arguments.
    if (!args.empty() && (args[0] == "import" || args[0] == "new" || args[0] == "schema")) {
        line.mode = args[0] == "import" ? Mode::Import : args[0] == "new" ? Mode::New : Mode::Schema;
        // Everything after the word is kept unread, so `tiga import --help` reaches the import
        // command and not the usage text here.
        line.rest.assign(args.begin() + 1, args.end());
        if (line.mode == Mode::Schema && !line.rest.empty()) line.error = "schema takes no arguments";
        return line;
    }
    size_t i = 0;
    if (!args.empty() && (args[0] == "check" || args[0] == "run")) {
        line.mode = args[0] == "check" ? Mode::Check : Mode::Run;
        i = 1;
    }
    // Play takes no target, so a bare word such as `tiga foo` ends as an unknown argument. `check`
    // and `run` take one, and a second is unknown too.
    bool wantsTarget = line.mode != Mode::Play;
    for (; i < args.size() && line.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            // A fresh CommandLine drops what was read before, so `tiga --stats --help` only asks
            // for help. An error earlier on the line ends the loop before this is reached.
            CommandLine asked;
            asked.mode = arg == "--version" ? Mode::Version : Mode::Help;
            return asked;
        }
        if (arg == "--no-ads" && (line.mode == Mode::Play || line.mode == Mode::Run)) {
            line.noAds = true;
        } else if (arg == "--stats" && line.mode == Mode::Play) {
            line.stats = true;
        } else if (arg == "--watch" && line.mode == Mode::Play) {
            line.watch = true;
        } else if (arg == "--json" && line.mode == Mode::Check) {
            line.json = true;
        } else if (!isOption(arg) && wantsTarget) {
            line.target = arg;
            wantsTarget = false;
        } else if (isOption(arg) && i + 1 < args.size() && takeOption(line, arg, args[i + 1])) {
            // Steps over the value, which may itself begin with a dash: `--seed -1` is told what a
            // seed takes, not that "-1" is unknown.
            ++i;
        } else {
            bool known = arg == "--scene" || arg == "--content" || arg == "--prefs" || arg == "--seed" ||
                         arg == "--frames" || arg == "--screenshot" || arg == "--size";
            // `tiga --seed` ends too soon and needs a value, while `tiga check --seed 5` is
            // unknown, since check does not take it.
            line.error = known && i + 1 == args.size() ? arg + " needs a value" : "unknown argument \"" + arg + "\"";
        }
    }
    if (line.error.empty() && line.mode == Mode::Run && line.target.empty() && !monkey) line.error = "run needs a scenario file";
    if (line.error.empty() && monkey && !line.target.empty())
        line.error = "run --monkey plays without a scenario file, not with \"" + line.target + "\"";
    if (line.error.empty() && line.watch && !line.screenshot.empty()) line.error = "--watch plays in a window, not with --screenshot";
    return line;
}

// Takes `--monkey SECONDS` out of a run's arguments; nothing when it is not there.
std::optional<int> takeMonkey(std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args[0] != "run") return std::nullopt;
    auto at = std::find(args.begin() + 1, args.end(), "--monkey");
    if (at == args.end()) return std::nullopt;
    if (at + 1 == args.end()) {
        // Returning 0 and not nothing tells the caller that a monkey run was asked for. `--monkey`
        // stays in `args` here, so parseArguments() reports it as unknown, and runCommandLine()
        // puts this message in its place.
        error = "--monkey needs a value";
        return 0;
    }
    std::optional<int> seconds = parseCount(*(at + 1));
    if (!seconds) error = "--monkey takes seconds of game time, a whole number from 1, not \"" + *(at + 1) + "\"";
    // Were the seconds left behind, parseArguments() would take them for the scenario file. Only
    // the first `--monkey` goes; a second one is reported as unknown.
    args.erase(at, at + 2);
    return seconds.value_or(0);
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) { return parseArguments(args, false); }

bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto w = parseCount(text.substr(0, x)), h = parseCount(text.substr(x + 1));
    if (!w || !h || *w > 16384 || *h > 16384) return false;
    width = *w;
    height = *h;
    return true;
}

namespace {

// A folder the variable names, if it names one from the root: a relative one would put the store under
// whatever folder the game was started from, so it is passed over as if unset.
std::optional<std::filesystem::path> absoluteFolderIn(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value || !std::filesystem::path(value).is_absolute()) return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

// With only HOME=/home/me set, the result is /home/me/.local/share/tiga/prefs.json. A relative
// XDG_DATA_HOME falls through to HOME.
std::filesystem::path defaultPrefsFile() {
    if (auto data = absoluteFolderIn("XDG_DATA_HOME")) return *data / "tiga" / "prefs.json";
    if (auto home = absoluteFolderIn("HOME")) return *home / ".local" / "share" / "tiga" / "prefs.json";
    return {};
}

std::string defaultPrefsWarning() {
    if (!defaultPrefsFile().empty()) return {};
    return "neither XDG_DATA_HOME nor HOME names a folder from the root, so preferences and high scores are "
           "kept in memory only and lost on quitting (--prefs FILE keeps them in FILE)";
}

std::string usage() {
    // importUsage() and newUsage() are put in the middle, so their text has to end in a line
    // break, or the `tiga schema` line would run on from it.
    return "usage:\n"
           "  tiga                         play, from the start menu, in a window\n"
           "  tiga --scene NAME            play from another scene\n"
           "  tiga check [DIR] [--json]    validate every scene, document, list and resource; each finding\n"
           "                               as FILE:LINE:COLUMN: error: TEXT, or as JSON lines\n"
           "  tiga run FILE.run [--scene NAME] [--content DIR] [--prefs FILE] [--seed N]\n"
           "                               play a scenario headless, print a line per failed expectation,\n"
           "                               exit 1 if any failed\n"
           "  tiga run --monkey SECONDS [--seed N] [--scene NAME] [--content DIR] [--no-ads]\n"
           "                               play headless like a restless child for SECONDS of game time;\n"
           "                               report the scenes, the presses and the log, exit 1 on an error,\n"
           "                               a stuck screen or memory that keeps growing (docs/soak.md)\n"
           "  tiga --screenshot FILE.png [--scene NAME] [--frames N] [--size WxH]\n"
           "                               play N frames headless (default 1) and save what the window\n"
           "                               would show (default 1920x1080)\n"
           "  tiga --watch [--scene NAME]  play, and reload the scene whenever a file it uses changes\n" +
           importUsage() + newUsage() +
           "  tiga schema                  print the JSON Schema of scene files, for editors\n"
           "  tiga --help, tiga --version\n"
           "options:\n"
           "  --content DIR   play another content folder\n"
           "  --prefs FILE    keep preferences in FILE (default: $XDG_DATA_HOME/tiga/prefs.json, or\n"
           "                  ~/.local/share/tiga/prefs.json); --prefs \"\" keeps them in memory,\n"
           "                  as run and --screenshot do unless --prefs is given\n"
           "  --seed N        seed the random generator (a scenario's default is 1; a window's, the clock)\n"
           "  --frames N      in a window: quit after N frames have been shown\n"
           "  --size WxH      the window's size (default 1280x720) or the screenshot's\n"
           "  --no-ads        no adverts (the game's own, loaded from content/ads/house.json)\n"
           "  --stats         in a window: on quitting, say how many frames a second were played and shown\n"
           "environment:\n"
           "  TIGA_RENDERER=accelerated   draw with the GPU instead of SDL's software renderer\n";
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    using Mode = CommandLine::Mode;
    std::vector<std::string> rest = args;
    std::string monkeyError;
    std::optional<int> monkey = takeMonkey(rest, monkeyError);
    CommandLine line = monkey ? parseArguments(rest, true) : parseCommandLine(args);
    // Only for a run: in `tiga run --help --monkey` the mode has become Help, and the usage text
    // is shown instead of the error. In a run this message replaces whatever parseArguments()
    // reported.
    if (!monkeyError.empty() && line.mode == Mode::Run) line.error = monkeyError;
    if (!line.error.empty()) {
        err << "tiga: " << line.error << '\n' << usage();
        return 2;
    }
    switch (line.mode) {
        case Mode::Help: out << usage(); return 0;
        case Mode::Version: out << "tiga " << TIGA_VERSION << '\n'; return 0;
        case Mode::Check:
            return runCheck(line.target.empty() ? line.contentDir : std::filesystem::path(line.target), out,
                            line.json ? CheckOutput::Json : CheckOutput::Text);
        case Mode::Import: return runImport(line.rest, out, err);
        case Mode::New: return runNew(line.rest, out, err);
        case Mode::Schema: return runSchema(out);
        case Mode::Run: {
            // A scenario plays on an empty store in memory unless --prefs names a file: a test run never
            // changes a child's scores, and it plays the same the second time.
            RunOptions options{line.contentDir, line.prefs.value_or(std::filesystem::path{})};
            // An option not given leaves the default of RunOptions in place. `seed` is an
            // optional, so `--seed 0` still counts as given.
            if (!line.scene.empty()) options.scene = line.scene;
            if (line.seed) options.seed = *line.seed;
            options.ads = !line.noAds;
            // Tests that a value is there, not that it is above 0: a 0 stands for a bad
            // `--monkey`, and that has already returned 2 above.
            if (monkey) return runMonkey({std::move(options), *monkey}, out, err);
            Runner runner(std::move(options), out, err);
            return runner.run(line.target);
        }
        case Mode::Play: break;
    }
    // Only Play gets here, as the other cases have returned. A screenshot is looked at first,
    // because it takes the place of the window.
    if (!line.screenshot.empty()) return takeScreenshot(line, err);
    return play(line, err);
}

int runCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return runCommandLine(args, std::cout, std::cerr);
}

}  // namespace tiga
