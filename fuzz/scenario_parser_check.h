// The scenario file reader: every line it keeps is made of words that point into its code, and a line
// read without fault reads the same again from its code alone.
#pragma once

#include <string>
#include <string_view>

#include "app/scenario_parser.h"
#include "fuzz/fuzz_support.h"

namespace tiga::fuzz {

namespace scenario_parser {

inline bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

inline bool sameWords(const ScenarioLine& a, const ScenarioLine& b) {
    if (a.words.size() != b.words.size()) return false;
    for (size_t i = 0; i < a.words.size(); ++i)
        if (a.words[i].text != b.words[i].text || a.words[i].quoted != b.words[i].quoted || a.words[i].start != b.words[i].start)
            return false;
    return true;
}

inline void checkWord(Outcome& o, const ScenarioLine& line, size_t i) {
    const ScenarioWord& word = line.words[i];
    if (!o.rule(word.start < line.code.size() && !blank(line.code[word.start]), "a word starts on a letter of the code")) return;
    o.rule(i == 0 || word.start > line.words[i - 1].start, "words go in order");
    // restFrom copies the rest of the line: a few words, and the last, keep long lines from costing n squared.
    if (i < 8 || i + 1 == line.words.size())
        o.rule(line.restFrom(i) == line.code.substr(word.start), "the rest of a line is its code from the word on");
    // A word of no quotes is what is written there.
    size_t end = word.start;
    while (end < line.code.size() && !blank(line.code[end])) ++end;
    std::string written = line.code.substr(word.start, end - word.start);
    if (written.find('"') == std::string::npos) o.rule(word.text == written && !word.quoted, "a plain word is as written");
}

}  // namespace scenario_parser

inline Outcome checkScenario(std::string_view text) {
    using namespace scenario_parser;
    Outcome o;
    int previous = 0;
    for (const ScenarioLine& line : parseScenario(std::string(text))) {
        if (!line.error.empty()) o.messages.push_back("line " + std::to_string(line.number) + ": " + line.error);
        o.rule(line.number > previous, "lines go in order");
        previous = line.number;
        o.rule(!line.words.empty() || !line.error.empty(), "a line kept has words or a fault");
        o.rule(line.code.empty() || !blank(line.code.back()), "a line's code has no blanks at its end");
        o.rule(oneLine(line.code) && oneLine(line.error), "a line is one line");
        for (size_t i = 0; i < line.words.size(); ++i) checkWord(o, line, i);
        o.rule(line.restFrom(line.words.size()).empty(), "nothing is past the last word");
        if (line.error.empty())
            o.rule(sameWords(parseScenarioLine(line.code, line.number), line), "a line reads the same from its code");
    }
    return o;
}

}  // namespace tiga::fuzz
