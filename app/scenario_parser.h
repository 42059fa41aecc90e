// Scenario files read into lines of words, with quoted texts, comments and the raw rest of a line.
#pragma once

#include <string>
#include <vector>

namespace tiga {

struct ScenarioWord {
    std::string text;     // quotes removed, escapes resolved
    bool quoted = false;  // the whole word was one quoted text
    size_t start = 0;     // where it begins in the line, quotes included
};

struct ScenarioLine {
    int number = 0;                  // counted from 1, as editors do
    std::string code;                // the line without its comment and trailing blanks
    std::vector<ScenarioWord> words;
    std::string error;               // why the line cannot be read, if it cannot

    // The line from word `index` on, as written: JSON values may hold spaces and quotes of their own.
    std::string restFrom(size_t index) const;
};

ScenarioLine parseScenarioLine(const std::string& text, int number);

// The lines that hold a command; blank lines and comments are left out.
std::vector<ScenarioLine> parseScenario(const std::string& text);

}  // namespace tiga
