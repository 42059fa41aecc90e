// Fuzzes the question document reader: the one-walk reading must agree with the plain reading on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"
#include "quiz/question_document.h"

namespace {

using tiga::Answer;
using tiga::Log;
using tiga::Question;
using tiga::QuestionDocumentReader;
using tiga::QuestionList;
using tiga::Resources;
using tiga::XmlRecords;

// Indexing the folder per input would dominate the run; lookups are read-only after the first
// resolution of a name, so sharing it cannot make one reading see what the other did not.
Resources& resources() {
    static Resources shared(TIGA_FUZZ_FIXTURES "/quiz");
    return shared;
}

// A trap, not a message: libFuzzer keeps the input and the sanitizer prints where it stopped.
void require(bool holds) {
    if (!holds) __builtin_trap();
}

struct Reading {
    Log log;
    QuestionList questions;
    XmlRecords records;
    bool ok = false;
    int recordsRead = 0;
    std::vector<tiga::DocumentProblem> problems;

    Reading(std::string_view text, bool onePass, bool checking) {
        QuestionDocumentReader::Options options;
        options.resources = &resources();
        options.log = &log;
        options.answerSlots = 4;
        options.onePass = onePass;
        options.keepGoing = checking;
        options.reportMissing = checking;
        QuestionDocumentReader reader(options);
        ok = reader.read(text, questions, records);
        recordsRead = reader.recordsRead();
        problems = reader.problems();
    }
};

bool sameAnswer(const Answer& a, const Answer& b) {
    return a.answer == b.answer && a.isCorrect == b.isCorrect && a.audio == b.audio;
}

bool sameQuestion(const Question& a, const Question& b) {
    if (a.question != b.question || a.followup != b.followup || a.bonus != b.bonus || a.time != b.time) return false;
    if (a.image != b.image || a.audio != b.audio || a.answers.size() != b.answers.size()) return false;
    for (size_t i = 0; i < a.answers.size(); ++i)
        if (!sameAnswer(a.answers[i], b.answers[i])) return false;
    return true;
}

bool sameQuestions(const QuestionList& a, const QuestionList& b) {
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i)
        if (!sameQuestion((*a)[i], (*b)[i])) return false;
    return true;
}

// Each reading parses its own copy of the text, so records are compared by where they start.
bool sameRecords(const XmlRecords& a, const XmlRecords& b) {
    if (a.nodes.size() != b.nodes.size()) return false;
    for (size_t i = 0; i < a.nodes.size(); ++i)
        if (a.nodes[i].offset_debug() != b.nodes[i].offset_debug()) return false;
    return true;
}

bool sameLog(const Log& a, const Log& b) {
    if (a.entries().size() != b.entries().size()) return false;
    for (size_t i = 0; i < a.entries().size(); ++i) {
        const tiga::LogEntry& x = a.entries()[i];
        const tiga::LogEntry& y = b.entries()[i];
        if (x.level != y.level || x.message != y.message) return false;
    }
    return true;
}

bool sameProblems(const Reading& a, const Reading& b) {
    if (a.problems.size() != b.problems.size()) return false;
    for (size_t i = 0; i < a.problems.size(); ++i)
        if (a.problems[i].line != b.problems[i].line || a.problems[i].message != b.problems[i].message) return false;
    return true;
}

bool reports(const Reading& checking, const tiga::DocumentProblem& problem) {
    for (const tiga::DocumentProblem& p : checking.problems)
        if (p.line == problem.line && p.message == problem.message) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    Reading fast(text, true, false);
    Reading plain(text, false, false);
    require(fast.ok == plain.ok);
    require(sameQuestions(fast.questions, plain.questions));
    require(sameRecords(fast.records, plain.records));
    require(fast.recordsRead == plain.recordsRead);
    require(sameLog(fast.log, plain.log));
    require(sameProblems(fast, plain));
    // A load that fails says why; one that succeeds has nothing to say outside checking.
    require(fast.ok ? fast.problems.empty() : !fast.problems.empty());

    // Checking reads past faults and reports missing names, but must not read a document differently.
    Reading checking(text, true, true);
    require(checking.ok == fast.ok);
    if (!fast.problems.empty()) require(reports(checking, fast.problems.front()));
    if (checking.ok) require(sameQuestions(checking.questions, fast.questions));
    if (fast.questions) require(checking.records.nodes.size() == fast.records.nodes.size());
    return 0;
}
