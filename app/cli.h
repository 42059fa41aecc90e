// The command line of tiga: play, check a content folder, or run a scenario.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tiga {

struct CommandLine {
    enum class Mode { Play, Check, Run, Import, New, Schema, Help, Version };
    Mode mode = Mode::Play;
    std::string scene;                           // empty: the start menu
    std::filesystem::path contentDir = TIGA_CONTENT_DIR;
    std::optional<std::filesystem::path> prefs;  // empty path: in memory; none given: the user's file
    std::string target;                          // the scenario file, or the folder to check
    std::optional<uint64_t> seed;
    int frames = 0;                              // play: stop after N frames; screenshot: play N frames first
    std::filesystem::path screenshot;            // play headless and save this picture instead of a window
    int width = 0, height = 0;                   // the window's or the picture's size; 0: the default
    bool noAds = false;                          // no advert service
    bool stats = false;                          // play: say on quitting how many frames were played and shown
    bool watch = false;                          // play: reload the scene when a file it uses changes
    bool json = false;                           // check: JSON lines instead of text
    std::vector<std::string> rest;               // import, new: their own arguments
    std::string error;                           // set when the arguments make no sense
};

// `args` without the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// Where preferences live unless --prefs says otherwise: under $XDG_DATA_HOME, else under $HOME, each
// only when it is an absolute path; empty (in memory) when neither is.
std::filesystem::path defaultPrefsFile();
// What a window says once when defaultPrefsFile() is empty, or nothing when it names a file.
std::string defaultPrefsWarning();

std::string usage();

// "1280x720" as a width and a height, each from 1 to 16384.
bool parseSize(const std::string& text, int& width, int& height);

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCommandLine(int argc, char** argv);

}  // namespace tiga
