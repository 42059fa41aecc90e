// Which questions of a GIFT or Moodle XML file become questions, words or pairs, and why the others do not.
#include <set>

#include "authoring/import_parts.h"

namespace tiga::importing {

namespace {

// Sorts source questions into quiz items, words or pairs, and reports the ones that do not fit.
// chooseItems sets aside questions whose reading failed, then passes the others to the chooser for
// the wanted kind. A chooser either adds to the items or calls leaveOut with a reason; a plain
// note marks something lost from an item that is kept. Words and pairs share one set of texts
// already used, which lives for the whole call and so catches repeats across questions.
std::string numberWord(size_t n) {
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return n < 10 ? kWords[n] : std::to_string(n);
}

bool isQuizType(SourceType type) { return type == SourceType::MultipleChoice || type == SourceType::TrueFalse; }

// The item is built locally and added at the last step, so an early return leaves nothing
// half-made in the list. Bonus and time come from the options for every question.
void chooseQuestion(const SourceQuestion& q, const ImportOptions& options, PictureFinder& pictures, Items& items,
                    Report& report) {
    if (!isQuizType(q.type))
        return report.leaveOut(q.line, q.what + " is not a multiple-choice question");
    if (q.text.empty()) return report.leaveOut(q.line, "a question without text");

    QuizItem item;
    item.question = q.text;
    item.bonus = options.bonus;
    item.time = options.time;
    int emptyAnswers = 0;
    for (const SourceAnswer& a : q.answers) {
        // Empty answers are dropped before the counting below: three answers with two empty leave
        // one, and the question is left out as having "one answer to choose from".
        if (a.text.empty()) ++emptyAnswers;
        else item.answers.push_back({a.text, a.right});
    }
    if (emptyAnswers > 0)
        report.note(q.line, numberWord(static_cast<size_t>(emptyAnswers)) +
                                (emptyAnswers == 1 ? " answer is" : " answers are") + " empty: left out of the question");
    if (item.answers.size() < 2)
        return report.leaveOut(q.line, "a question with " + numberWord(item.answers.size()) +
                                           (item.answers.size() == 1 ? " answer" : " answers") + " to choose from");
    bool anyRight = false;
    for (const auto& a : item.answers) anyRight = anyRight || a.right;
    // This looks at the kept answers, so a question whose right answer was empty is left out here.
    if (!anyRight) return report.leaveOut(q.line, "no answer is right");
    if (item.answers.size() > kShownAnswers)
        report.note(q.line, std::to_string(item.answers.size()) + " answers: all kept, but the shipped levels show only four");

    // One follow-up is shown after the question: the general feedback, else what the first right answer says.
    item.followup = q.generalFeedback;
    // Only the first right answer with text is asked, even when its feedback is empty and a later
    // right answer has some.
    if (item.followup.empty()) {
        for (const SourceAnswer& a : q.answers) {
            if (a.right && !a.text.empty()) {
                item.followup = a.feedback;
                break;
            }
        }
    }
    int lost = 0;
    // Feedback equal to the follow-up is not counted as lost, since its words are still shown.
    for (const SourceAnswer& a : q.answers) lost += !a.feedback.empty() && a.feedback != item.followup;
    if (lost > 0)
        report.note(q.line, "the feedback of " + numberWord(static_cast<size_t>(lost)) + (lost == 1 ? " answer" : " answers") +
                                " is not carried over: a question has one follow-up");
    // The lookup comes after the last leaveOut, so a question that is dropped causes no picture
    // notes.
    if (!q.picture.empty()) item.image = pictures.find(q.picture, q.line, "the question", report);
    items.quiz.push_back(std::move(item));
}

void chooseWord(const SourceQuestion& q, PictureFinder& pictures, std::set<std::string>& seen, Items& items,
                Report& report) {
    if (q.type != SourceType::ShortAnswer)
        return report.leaveOut(q.line, q.what + " is not a short-answer question");
    WordItem item;
    // Starts at -1 because the loop also counts the answer that becomes the word: three right
    // answers end at 2, the number left out.
    int others = -1;
    for (const SourceAnswer& a : q.answers) {
        if (!a.right || a.text.empty()) continue;
        if (item.word.empty()) item.word = a.text;
        ++others;
    }
    if (item.word.empty()) return report.leaveOut(q.line, "a short-answer question without a right answer");
    // The comparison is exact, so "Paris" and "paris" are two words. The first question with a
    // word keeps it, and later ones are left out with their hints.
    if (!seen.insert(item.word).second)
        return report.leaveOut(q.line, "the word \"" + item.word + "\" is there already");
    if (others > 0)
        report.note(q.line, "only the first right answer, \"" + item.word + "\", is the word: " +
                                numberWord(static_cast<size_t>(others)) + " more left out");
    item.textHint = q.text;
    if (!q.picture.empty()) {
        const std::string picture = pictures.find(q.picture, q.line, "the word", report);
        if (!picture.empty()) item.imageHint = "images/" + picture;
    }
    items.words.push_back(std::move(item));
}

void choosePairs(const SourceQuestion& q, std::set<std::string>& seen, Items& items, Report& report) {
    if (q.type != SourceType::Matching)
        return report.leaveOut(q.line, q.what + " is not a matching question");
    // Pairs are judged one by one, so a bad pair is left out and the rest of its question is kept.
    // Only the first text must be unique; two pairs may share a second.
    for (const SourcePair& pair : q.pairs) {
        // Moodle keeps wrong answers to pick from as pairs without a question.
        if (pair.first.empty() || pair.second.empty()) {
            const std::string& only = pair.first.empty() ? pair.second : pair.first;
            report.leaveOut(q.line, only.empty() ? "an empty pair" : "\"" + only + "\" has nothing to pair with");
        } else if (!seen.insert(pair.first).second) {
            // The game matches cards by their text: two pairs of one text could not be told apart.
            report.leaveOut(q.line, "the pair of \"" + pair.first + "\" is there already");
        } else {
            items.pairs.push_back({pair.first, pair.second});
        }
    }
}

}  // namespace

void chooseItems(const std::vector<SourceQuestion>& questions, ImportKind kind, const ImportOptions& options,
                 PictureFinder& pictures, Items& items, Report& report) {
    std::set<std::string> seen;
    for (const SourceQuestion& q : questions) {
        // Tested before the kind, because a question with a problem may be only partly filled in
        // and its type cannot be relied on.
        if (!q.problem.empty()) {
            report.leaveOut(q.line, q.problem);
            continue;
        }
        switch (kind) {
            case ImportKind::Quiz: chooseQuestion(q, options, pictures, items, report); break;
            case ImportKind::Words: chooseWord(q, pictures, seen, items, report); break;
            case ImportKind::Pairs: choosePairs(q, seen, items, report); break;
        }
    }
}

}  // namespace tiga::importing
