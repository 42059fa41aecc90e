// GIFT: questions as plain text, one to a paragraph, with their answers in braces.
#include <charconv>

#include "authoring/import_parts.h"
#include "platform/float_chars.h"

namespace tiga::importing {

namespace {

// Turns GIFT text into source questions in two passes: blocksOf cuts the file into paragraphs with
// their line numbers, then readQuestion takes each apart and passes the part in braces to
// readAnswers. The structure is found on raw text with searches that skip escaped characters, and
// textOf resolves the escapes only in the pieces already cut out. A fault in one question goes
// into its problem field and the reading goes on; the returned error is for the file as a whole.
constexpr size_t npos = std::string_view::npos;

struct Block {
    int line = 0;
    std::string text;
};

// Paragraphs of the file: blank lines end one, comment and category lines are no part of any.
std::vector<Block> blocksOf(std::string_view text, bool& anyContent) {
    std::vector<Block> blocks;
    Block current;
    int line = 0;
    anyContent = false;
    // The test is <= so that an empty row at the very end is visited too. Each pass sets start to
    // one past the row's end, so after the last row it is size + 1 and the loop stops.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == npos) end = text.size();
        std::string_view row = text.substr(start, end - start);
        if (row.ends_with('\r')) row.remove_suffix(1);
        start = end + 1;
        ++line;
        const std::string_view content = trim(row);
        // A comment line is skipped without closing the current paragraph, so a question may go on
        // below it. A blank or category line does close it.
        if (content.starts_with("//")) {
            anyContent = true;
            continue;
        }
        if (content.empty() || content.starts_with("$CATEGORY:")) {
            if (!current.text.empty()) blocks.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so the block is reset before the next
            // paragraph tests whether its text is empty.
            current = {};
            anyContent = anyContent || !content.empty();
            continue;
        }
        anyContent = true;
        // The block takes the number of its first row; later rows are joined with a line feed,
        // which textOf turns into a space.
        if (current.text.empty()) current.line = line;
        else current.text += '\n';
        current.text += row;
    }
    if (!current.text.empty()) blocks.push_back(std::move(current));
    return blocks;
}

// The first `what` at or after `from` that no backslash escapes.
size_t findUnescaped(std::string_view s, std::string_view what, size_t from = 0) {
    for (size_t i = from; i < s.size(); ++i) {
        // The character after a backslash is stepped over whatever it is: \{ is not found, but in
        // \\{ the second backslash is the escaped one and the brace is.
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s.substr(i).starts_with(what)) return i;
    }
    return npos;
}

size_t findUnescapedAny(std::string_view s, std::string_view chars, size_t from = 0) {
    for (size_t i = from; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (chars.find(s[i]) != npos) return i;
    }
    return npos;
}

// Escapes resolved and white space collapsed; HTML turned into its text when the question says it is HTML.
std::string textOf(std::string_view raw, bool html) {
    // Call this only on pieces already split: once the escapes are gone, a literal = or } looks
    // the same as a structural one. A backslash before a character outside the known set is kept
    // as text.
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            const char next = raw[i + 1];
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (std::string_view("~=#{}:\\").find(next) != npos) {
                out += next;
                ++i;
                continue;
            }
        }
        // Line breaks of the file are only where the author's editor wrapped the text.
        out += raw[i] == '\n' ? ' ' : raw[i];
    }
    return html ? htmlToText(out) : collapseSpaces(out, true);
}

std::string_view withoutFormat(std::string_view text, bool& html) {
    html = false;
    text = trim(text);
    for (std::string_view marker : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
        // The marker is matched in any letter case. Only [html] sets the flag; the other three are
        // removed and the text is read as plain.
        if (lowerAscii(text.substr(0, marker.size())) == marker) {
            html = marker == "[html]";
            return trim(text.substr(marker.size()));
        }
    }
    return text;
}

// The answers between the braces, as the kind of question they make.
void readAnswers(std::string_view block, bool html, SourceQuestion& q) {
    block = trim(block);
    if (block.empty()) {
        q.type = SourceType::Essay, q.what = "an essay question";
        return;
    }
    if (block[0] == '#') {
        q.type = SourceType::Numerical, q.what = "a numerical question";
        return;
    }
    std::string_view body = block;
    // The general feedback is cut off first, since its #### would otherwise be taken as the start
    // of an answer's own feedback.
    if (const size_t general = findUnescaped(block, "####"); general != npos) {
        q.generalFeedback = textOf(block.substr(general + 4), html);
        body = trim(block.substr(0, general));
    }

    // True or false, with the feedback for a wrong answer first and then for a right one.
    const size_t hash = findUnescaped(body, "#");
    // With no # the position is npos, and substr then takes the whole body as the flag.
    const std::string flag = lowerAscii(trim(body.substr(0, hash)));
    if (flag == "t" || flag == "true" || flag == "f" || flag == "false") {
        q.type = SourceType::TrueFalse, q.what = "a true/false question";
        std::string wrongFeedback, rightFeedback;
        if (hash != npos) {
            const std::string_view rest = body.substr(hash + 1);
            const size_t second = findUnescaped(rest, "#");
            wrongFeedback = textOf(rest.substr(0, second), html);
            if (second != npos) rightFeedback = textOf(rest.substr(second + 1), html);
        }
        // For T#no#yes, True is right and gets "yes", False gets "no". For F#no#yes, False is
        // right and gets "yes", True gets "no".
        const bool isTrue = flag[0] == 't';
        q.answers.push_back({"True", isTrue, isTrue ? rightFeedback : wrongFeedback});
        q.answers.push_back({"False", !isTrue, isTrue ? wrongFeedback : rightFeedback});
        return;
    }

    if (body.empty()) {
        q.type = SourceType::Essay, q.what = "an essay question";
        return;
    }
    if (body[0] != '=' && body[0] != '~') {
        q.problem = "text before the first answer (each answer starts with = or ~)";
        return;
    }
    bool anyWrong = false, anyPair = false, anyPlain = false;
    for (size_t at = 0; at < body.size();) {
        const char marker = body[at];
        // An answer, its feedback included, runs to the next unescaped = or ~, so either sign must
        // be escaped to appear in the text.
        const size_t next = findUnescapedAny(body, "=~", at + 1);
        std::string_view answer = body.substr(at + 1, next == npos ? npos : next - at - 1);
        at = next == npos ? body.size() : next;

        bool right = marker == '=';
        if (answer.starts_with('%')) {
            // A weight: partly right answers count as right, as any positive share of the marks does.
            const size_t close = answer.find('%', 1);
            const std::string_view number = close == npos ? std::string_view() : answer.substr(1, close - 1);
            const std::optional<double> read = readDouble(number);
            const double weight = read.value_or(0);
            if (close == npos || !read) {
                q.problem = "an answer weight that is not a number between % signs";
                return;
            }
            // The weight overrules the marker: ~%50%Paris is right and ~%-25%Rome is wrong. The
            // prefix may be removed because the check above has made sure that the closing %
            // exists.
            right = weight > 0;
            answer.remove_prefix(close + 1);
        }
        const size_t feedback = findUnescaped(answer, "#");
        const std::string_view text = answer.substr(0, feedback);
        SourceAnswer a{textOf(text, html), right, feedback == npos ? "" : textOf(answer.substr(feedback + 1), html)};
        // This follows the marker, not the weight, so a question whose answers are all written
        // with ~ and positive weights still becomes multiple choice.
        anyWrong = anyWrong || marker == '~';
        // The arrow is sought before the feedback only, so an arrow inside feedback makes no pair.
        // After a ~ it is ordinary text.
        const size_t arrow = findUnescaped(text, "->");
        if (arrow != npos && marker == '=') {
            anyPair = true;
            q.pairs.push_back({textOf(text.substr(0, arrow), html), textOf(text.substr(arrow + 2), html)});
        } else {
            anyPlain = true;
        }
        q.answers.push_back(std::move(a));
    }
    // The mix of answers decides the type: =Paris =Lutetia is short answer, =Paris ~Rome multiple
    // choice, =France->Paris matching, and =France->Paris =Rome a problem.
    if (anyPair && (anyPlain || anyWrong)) {
        q.problem = "some answers are pairs (with ->) and some are not";
    } else if (anyPair) {
        q.type = SourceType::Matching, q.what = "a matching question";
    } else if (!anyWrong) {
        q.type = SourceType::ShortAnswer, q.what = "a short-answer question";
    } else {
        q.type = SourceType::MultipleChoice, q.what = "a multiple-choice question";
    }
}

SourceQuestion readQuestion(const Block& block) {
    SourceQuestion q;
    q.line = block.line;
    std::string_view s = trim(block.text);
    // A title only names the question in the author's own tool.
    if (s.starts_with("::")) {
        // The search starts at 2 to pass the opening colons, which would otherwise match as the
        // closing ones.
        const size_t close = findUnescaped(s, "::", 2);
        if (close == npos) {
            q.problem = "a title without its closing \"::\"";
            return q;
        }
        s = s.substr(close + 2);
    }
    bool html = false;
    s = withoutFormat(s, html);

    const size_t open = findUnescaped(s, "{");
    if (open == npos) {
        // Setting a problem here also makes readGift count the block as an attempt at a question,
        // so a stray brace gets its own note.
        if (findUnescaped(s, "}") != npos) q.problem = "a \"}\" without its \"{\"";
        q.type = SourceType::Description, q.what = "a text without answers in { }";
        q.text = textOf(s, html);
        return q;
    }
    const size_t close = findUnescaped(s, "}", open + 1);
    if (close == npos) {
        q.problem = "no \"}\" closes the answers";
        return q;
    }
    if (findUnescaped(s, "{", close + 1) != npos) {
        q.problem = "more than one answer block in { }";
        return q;
    }
    // Answers in the middle of a sentence fill a gap in it.
    const std::string_view before = s.substr(0, open), after = s.substr(close + 1);
    // "Paris is in {=France}." becomes "Paris is in _____.", while a block at the end adds no gap.
    q.text = textOf(trim(after).empty() ? std::string(before) : std::string(before) + "_____" + std::string(after), html);
    readAnswers(s.substr(open + 1, close - open - 1), html, q);
    return q;
}

}  // namespace

std::string readGift(std::string_view text, std::vector<SourceQuestion>& out) {
    // Checked before the split, because XML would otherwise be cut into paragraphs and give
    // misleading notes.
    if (looksLikeXml(text)) return "the file is XML (a Moodle XML export?), not GIFT: import it as moodle";
    bool anyContent = false;
    const std::vector<Block> blocks = blocksOf(text, anyContent);
    if (blocks.empty()) return anyContent ? "the file holds only comments and categories: no question" : "the file is empty";
    bool anyBraces = false;
    for (const Block& block : blocks) {
        out.push_back(readQuestion(block));
        // Faulty questions return before a type is set in some cases, so the problem is tested as
        // well as the type. Plain paragraphs alone leave this false and make the whole file an
        // error.
        anyBraces = anyBraces || out.back().type != SourceType::Description || !out.back().problem.empty();
    }
    if (!anyBraces) {
        std::string error = "no GIFT question in the file: no answers in { }";
        if (text.find('\t') != npos) error += " (it has tabs: import it as tsv?)";
        return error;
    }
    return {};
}

}  // namespace tiga::importing
