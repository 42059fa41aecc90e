// Splitting scenario lines into words.
#include "app/scenario_parser.h"

#include <sstream>

namespace tiga {

namespace {

// Cuts scenario text into numbered lines and each line into words, keeping every word's start so
// the raw rest of a line can be cut out later. parseScenario hands each row to parseScenarioLine,
// which walks one index over the text and lends it to readQuoted at an opening quote; readQuoted
// leaves it just past the closing one. A quote left open stops that line and is told in its error
// field, while the lines after it are still parsed.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char unescaped(char c) {
    switch (c) {
        case 'n': return '\n';
        case 't': return '\t';
        default: return c;
    }
}

// Reads a quoted section starting at the opening quote; false when the line ends inside it.
bool readQuoted(const std::string& text, size_t& i, std::string& out) {
    for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            ++i;
            return true;
        }
        // A backslash counts as an escape only before n, t, a quote or a backslash; elsewhere it
        // stays, so C:\dir comes through unchanged.
        if (c == '\\' && i + 1 < text.size() && std::string_view("nt\"\\").find(text[i + 1]) != std::string_view::npos) {
            out += unescaped(text[++i]);
            continue;
        }
        out += c;
    }
    return false;
}

}  // namespace

// Word starts were taken in the full text, yet they fit code too, because code is a prefix of that
// text. An index past the last word gives an empty string.
std::string ScenarioLine::restFrom(size_t index) const {
    return index < words.size() ? code.substr(words[index].start) : std::string();
}

ScenarioLine parseScenarioLine(const std::string& text, int number) {
    ScenarioLine line;
    line.number = number;
    size_t end = text.size();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        if (i == text.size()) break;
        // A '#' opens a comment only where a word would begin, so paths like Grid/#3 keep theirs.
        if (text[i] == '#') {
            end = i;
            break;
        }
        ScenarioWord word;
        word.start = i;
        int quotedSections = 0;
        bool plain = false;
        while (i < text.size() && !blank(text[i])) {
            if (text[i] != '"') {
                plain = true;
                word.text += text[i++];
                continue;
            }
            ++quotedSections;
            if (!readQuoted(text, i, word.text)) {
                line.error = "a closing quote for the text that begins at column " + std::to_string(word.start + 1);
                break;
            }
        }
        // A word may mix plain and quoted parts: ab"c d" is the single word abc d with quoted
        // false, while "c d" alone has it true.
        word.quoted = quotedSections == 1 && !plain;
        line.words.push_back(std::move(word));
        if (!line.error.empty()) break;
    }
    line.code = text.substr(0, end);
    while (!line.code.empty() && blank(line.code.back())) line.code.pop_back();
    return line;
}

std::vector<ScenarioLine> parseScenario(const std::string& text) {
    std::vector<ScenarioLine> lines;
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        ScenarioLine line = parseScenarioLine(raw, number);
        if (!line.words.empty() || !line.error.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace tiga
