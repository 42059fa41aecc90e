// The importers of authors' files. The first byte picks the format (byte % 3: GIFT, Moodle XML, TSV), the
// kind (byte / 3 % 3: quiz, words, pairs) and whether there is a content folder to find pictures in
// (byte / 9 % 2); the rest is the file. What is written must be what the games read: a question document
// the quiz reads without a problem, or a JSON list of words or pairs, with no empty text in either.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "authoring/import.h"
#include "fuzz/fuzz_support.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "quiz/question_document.h"

#ifndef TIGA_FUZZ_DIR
#error "TIGA_FUZZ_DIR names the fuzz/ folder"
#endif

namespace tiga::fuzz {

namespace import {

// The scene fuzzer's folder: pictures under images/, and the voice that every imported question names.
inline const char* const kContent = TIGA_FUZZ_DIR "/scene_folder";

inline Resources& resources() {
    static Resources shared(kContent);
    return shared;
}

inline void checkDocument(Outcome& o, const ImportResult& result) {
    Log log;
    QuestionDocumentReader::Options options;
    options.resources = &resources();
    options.log = &log;
    options.keepGoing = true;
    options.reportMissing = true;
    QuestionDocumentReader reader(options);
    QuestionList questions;
    XmlRecords records;
    o.rule(reader.read(result.output, questions, records), "the quiz reads a written document");
    for (const DocumentProblem& p : reader.problems()) o.messages.push_back("read back: " + p.text());
    for (const LogEntry& e : log.entries()) o.messages.push_back("read back: " + e.message);
    o.rule(reader.problems().empty() && log.entries().empty(), "the quiz reads a written document without a problem");
    if (!o.rule(questions && static_cast<int>(questions->size()) == result.items, "every question written is read")) return;
    for (const Question& q : *questions) {
        o.rule(!q.question.empty() && q.audio, "a question has a text and is read aloud");
        bool right = false;
        for (const Answer& a : q.answers) {
            o.rule(!a.answer.empty(), "an answer has a text");
            o.rule(static_cast<bool>(a.audio) == a.isCorrect, "right answers alone are read aloud");
            right = right || a.isCorrect;
        }
        o.rule(right, "a question has a right answer");
    }
}

inline void checkList(Outcome& o, const ImportResult& result, std::initializer_list<const char*> texts) {
    nlohmann::json list = nlohmann::json::parse(result.output, nullptr, false);
    if (!o.rule(!list.is_discarded() && list.is_array() && static_cast<int>(list.size()) == result.items,
                "a written list is JSON, an item for each one written"))
        return;
    for (const nlohmann::json& entry : list) {
        if (!o.rule(entry.is_object(), "a list's item is an object")) continue;
        for (const char* key : texts)
            o.rule(entry.contains(key) && entry[key].is_string() && !entry[key].get<std::string>().empty(),
                   "a list's item has its texts");
    }
}

}  // namespace import

inline Outcome checkImport(std::string_view input) {
    Outcome o;
    if (input.empty()) return o;
    const auto choice = static_cast<unsigned char>(input[0]);
    const auto format = static_cast<ImportFormat>(choice % 3);
    const auto kind = static_cast<ImportKind>(choice / 3 % 3);
    ImportOptions options;
    if (choice / 9 % 2) options.contentDir = import::kContent;

    ImportResult result = importText(format, kind, input.substr(1), options);
    if (!result.error.empty()) o.messages.push_back(result.error);
    for (const ImportNote& note : result.notes) {
        o.messages.push_back(std::to_string(note.line) + ": " + note.text);
        o.rule(note.line >= 0 && oneLine(note.text), "a note is one line about a line of the file");
    }
    o.rule(result.leftOut >= 0 && result.leftOut <= static_cast<int>(result.notes.size()), "each item left out has a note");
    if (!result.error.empty()) {
        o.rule(result.output.empty() && oneLine(result.error), "a refused file is one line and no output");
        return o;
    }
    if (!o.rule(result.items > 0 && !result.output.empty(), "a file imported writes something")) return o;
    switch (kind) {
        case ImportKind::Quiz: import::checkDocument(o, result); break;
        case ImportKind::Words: import::checkList(o, result, {"word"}); break;
        case ImportKind::Pairs: import::checkList(o, result, {"firstText", "secondText"}); break;
    }
    return o;
}

}  // namespace tiga::fuzz
