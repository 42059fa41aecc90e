// What the importers' tests share: fixtures, and the imported document read back as the game reads it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "authoring/import.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "quiz/question_document.h"

namespace tiga::test {

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TIGA_TEST_FIXTURES "/import/") + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline ImportOptions withContent() {
    ImportOptions options;
    options.contentDir = TIGA_TEST_CONTENT;
    return options;
}

// The document as the game reads it, one line per question: text {bonus,time} [picture] (follow-up) :
// answers, "*" before a right one. Read against the shipped content, so every picture and sound it names
// must be there; every question must be spoken, and its right answers alone.
inline std::string readBack(const std::string& document) {
    Log log;
    Resources resources(TIGA_TEST_CONTENT);
    QuestionDocumentReader::Options options{&resources, &log};
    options.keepGoing = true;
    options.reportMissing = true;
    QuestionDocumentReader reader(options);
    auto questions = std::make_shared<std::vector<Question>>();
    XmlRecords records;
    EXPECT_TRUE(reader.read(document, questions, records));
    for (const DocumentProblem& p : reader.problems()) ADD_FAILURE() << p.text();
    for (const LogEntry& e : log.entries()) ADD_FAILURE() << e.message;
    std::string out;
    for (const Question& q : *questions) {
        EXPECT_TRUE(q.audio) << q.question;
        out += q.question + " {" + std::to_string(static_cast<int>(q.bonus)) + "," + std::to_string(static_cast<int>(q.time)) + "}";
        if (q.image) out += " [" + q.image->path + "]";
        if (!q.followup.empty()) out += " (" + q.followup + ")";
        out += " :";
        for (const Answer& a : q.answers) {
            EXPECT_EQ(static_cast<bool>(a.audio), a.isCorrect) << a.answer;
            out += std::string(" ") + (a.isCorrect ? "*" : "") + a.answer;
        }
        out += "\n";
    }
    return out;
}

inline std::string notesOf(const ImportResult& result) {
    std::string out;
    for (const ImportNote& note : result.notes) out += std::to_string(note.line) + ": " + note.text + "\n";
    return out;
}

}  // namespace tiga::test
