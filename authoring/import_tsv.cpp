// TSV: one question, word or pair a line, its cells separated by tabs, as spreadsheets save them.
#include <algorithm>
#include <array>
#include <set>

#include "authoring/import_parts.h"
#include "quiz/question_document.h"

namespace tiga::importing {

namespace {

constexpr size_t npos = std::string_view::npos;

// One record of the file. The line is the one it starts on, which the notes name; empty cells at
// its end are gone, so the last cell always holds text.
struct Row {
    int line = 0;
    std::vector<std::string> cells;
};

// Records of the text; a quoted cell ("a ""b""") may hold tabs and line breaks.
std::vector<Row> rowsOf(std::string_view text) {
    std::vector<Row> rows;
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        // Taken before the cells are read, because a quoted cell may move line on by several.
        Row row{line, {}};
        for (;;) {
            std::string cell;
            bool quoted = false;
            if (i < text.size() && text[i] == '"') {
                std::string value;
                // Kept apart from line until the closing quote is found; otherwise an opening
                // quote that never closes would count its lines twice.
                int breaks = 0;
                size_t k = i + 1;
                for (; k < text.size(); ++k) {
                    if (text[k] == '"') {
                        // Two quote marks inside a quoted cell are one in its value: """b""" in
                        // the file is "b" with its marks.
                        if (k + 1 < text.size() && text[k + 1] == '"') {
                            value += '"';
                            ++k;
                            continue;
                        }
                        quoted = true;
                        break;
                    }
                    breaks += text[k] == '\n';
                    value += text[k];
                }
                // An opening quote that never closes is only a quote mark.
                if (quoted) {
                    cell = std::move(value);
                    line += breaks;
                    // If the quote did not close, i still stands at the mark and the loop below
                    // reads the cell as plain text, mark included. After a closed one, that loop
                    // adds whatever stands before the next tab.
                    i = k + 1;
                }
            }
            while (i < text.size() && text[i] != '\t' && text[i] != '\n') cell += text[i++];
            // Only quoted cells keep their line breaks. The '\r' of a Windows line end goes here
            // too, as white space at the end of the last cell.
            row.cells.push_back(collapseSpaces(cell, quoted));
            // A tab always opens another cell, even at the end of the text, so empty cells in the
            // middle keep the later ones in their columns.
            if (i < text.size() && text[i] == '\t') {
                ++i;
                continue;
            }
            break;
        }
        if (i < text.size()) ++i, ++line;  // the line break
        while (!row.cells.empty() && row.cells.back().empty()) row.cells.pop_back();
        // Blank lines give no row, but line has counted them, so later notes still name the right
        // line.
        if (!row.cells.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

// What a column's cells are used for, shared by the three kinds. Unknown cells are skipped.
enum class Role { Question, Right, Wrong, Followup, Image, Bonus, Time, Word, Hint, First, Second, Unknown };

// A header name in the form normalName() gives: lower case, without spaces, dashes or a number at
// the end. An entry written any other way would never match.
struct Name {
    std::string_view name;
    Role role;
};
constexpr std::array<Name, 21> kQuizNames{{
    {"question", Role::Question}, {"questiontext", Role::Question}, {"prompt", Role::Question},
    {"answer", Role::Right},      {"right", Role::Right},           {"correct", Role::Right},
    {"rightanswer", Role::Right}, {"correctanswer", Role::Right},   {"wrong", Role::Wrong},
    {"wronganswer", Role::Wrong}, {"incorrect", Role::Wrong},       {"distractor", Role::Wrong},
    {"feedback", Role::Followup}, {"followup", Role::Followup},     {"explanation", Role::Followup},
    {"image", Role::Image},       {"picture", Role::Image},         {"bonus", Role::Bonus},
    {"points", Role::Bonus},      {"time", Role::Time},             {"seconds", Role::Time},
}};
constexpr std::array<Name, 9> kWordNames{{
    {"word", Role::Word},        {"hint", Role::Hint},    {"texthint", Role::Hint},
    {"clue", Role::Hint},        {"meaning", Role::Hint}, {"translation", Role::Hint},
    {"image", Role::Image},      {"picture", Role::Image}, {"imagehint", Role::Image},
}};
// The same name can mean another thing here than in a quiz: "right" is a right answer there but
// the second text of a pair here, and "question" is the first.
constexpr std::array<Name, 18> kPairNames{{
    {"first", Role::First},        {"firsttext", Role::First},     {"english", Role::First},
    {"front", Role::First},        {"term", Role::First},          {"left", Role::First},
    {"word", Role::First},         {"question", Role::First},      {"second", Role::Second},
    {"secondtext", Role::Second},  {"back", Role::Second},         {"translation", Role::Second},
    {"indonesian", Role::Second},  {"meaning", Role::Second},      {"definition", Role::Second},
    {"right", Role::Second},       {"answer", Role::Second},       {"bahasa", Role::Second},
}};

// "Wrong answer 2" as "wronganswer": letter case, spaces, dashes and a number at the end make no difference.
std::string normalName(std::string_view cell) {
    std::string name;
    for (char c : lowerAscii(cell))
        if (c != ' ' && c != '_' && c != '-') name += c;
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
    // A cell of digits alone ends up empty, which no table holds, so a number is never taken for a
    // column name.
    return name;
}

Role roleOf(std::string_view cell, ImportKind kind) {
    const std::string name = normalName(cell);
    auto look = [&](const auto& table) {
        for (const Name& n : table)
            if (n.name == name) return n.role;
        return Role::Unknown;
    };
    switch (kind) {
        case ImportKind::Quiz: return look(kQuizNames);
        case ImportKind::Words: return look(kWordNames);
        case ImportKind::Pairs: return look(kPairNames);
    }
    return Role::Unknown;
}

// The column that readHeader() must find before it accepts a header with unknown names in it.
Role mainRole(ImportKind kind) {
    return kind == ImportKind::Quiz ? Role::Question : kind == ImportKind::Words ? Role::Word : Role::First;
}

// The columns a file without a header has.
std::vector<Role> plainColumns(ImportKind kind) {
    switch (kind) {
        case ImportKind::Quiz: return {Role::Question, Role::Right};  // then wrong answers, as many as there are
        case ImportKind::Words: return {Role::Word, Role::Hint, Role::Image};
        case ImportKind::Pairs: return {Role::First, Role::Second};
    }
    return {};
}

bool has(const std::vector<Role>& columns, Role role) {
    return std::find(columns.begin(), columns.end(), role) != columns.end();
}

std::string cellsWord(size_t n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

// Reads the rows of one file into items. It starts with the plain columns; readHeader() may
// replace them, and must run before any row is read. It holds references, so what it was given has
// to outlive it. readTsv() fills the fields by position, so their order matters.
struct Reader {
    ImportKind kind;
    const ImportOptions& options;
    PictureFinder& pictures;
    Items& items;
    Report& report;
    std::vector<Role> columns;
    bool header = false;
    // The words, or the first texts of the pairs, taken so far. The comparison is exact: "Cat" and
    // "cat" are two entries.
    std::set<std::string> seen;

    // A header says which column is which; its unknown names are noted once, and their cells skipped.
    bool readHeader(const Row& row, std::string& error) {
        std::vector<Role> roles;
        int known = 0;
        for (const std::string& cell : row.cells) {
            roles.push_back(roleOf(cell, kind));
            known += roles.back() != Role::Unknown;
        }
        const bool allKnown = known == static_cast<int>(row.cells.size());
        // A row is a header when every name is known, or when the main column and at least one
        // more are. "question, right, notes" passes with two known names; "What is 2+2?, 4, 5" has
        // none, so it is read as data and the plain columns stay.
        if (!allKnown && !(has(roles, mainRole(kind)) && known >= 2)) return false;
        header = true;
        columns = roles;
        for (size_t c = 0; c < roles.size(); ++c)
            if (roles[c] == Role::Unknown)
                report.note(row.line, "column " + std::to_string(c + 1) + ", \"" + row.cells[c] +
                                          "\", is not a column the importer knows: its cells are left out");
        const auto need = [&](Role role, std::string_view names) {
            // Only the first missing column is reported. The row still counts as a header, so the
            // caller has to look at error as well as at the result.
            if (error.empty() && !has(roles, role)) error = "the header has no " + std::string(names) + " column";
        };
        if (kind == ImportKind::Quiz) {
            need(Role::Question, "\"question\"");
            need(Role::Right, "\"right\" (or \"answer\", \"correct\")");
            need(Role::Wrong, "\"wrong\" (or \"wrong1\", \"wrong2\"...)");
        } else if (kind == ImportKind::Words) {
            need(Role::Word, "\"word\"");
        } else {
            need(Role::First, "\"first\" (or \"english\", \"front\")");
            need(Role::Second, "\"second\" (or \"back\", \"translation\")");
        }
        return true;
    }

    Role roleAt(size_t c) const {
        if (c < columns.size()) return columns[c];
        // Without a header a quiz row has no last column: in "2+2?, 4, 5, 6" the cells 5 and 6 lie
        // past the two plain columns and are both wrong answers.
        if (!header && kind == ImportKind::Quiz) return Role::Wrong;
        return Role::Unknown;
    }

    // The cells of a row by their role, with a note for cells past the last column.
    std::vector<std::pair<Role, const std::string*>> cellsOf(const Row& row) {
        std::vector<std::pair<Role, const std::string*>> out;
        size_t past = 0;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const Role role = roleAt(c);
            // Columns whose header name is unknown were noted once by readHeader(), so only cells
            // beyond the header or the plain columns are counted here.
            if (c >= columns.size() && role == Role::Unknown && !row.cells[c].empty()) ++past;
            // Empty cells are left out, so the readers can take each one they get as filled. The
            // pointers lead into the row, which must stay unchanged while they are used.
            if (role != Role::Unknown && !row.cells[c].empty()) out.push_back({role, &row.cells[c]});
        }
        if (past > 0) report.note(row.line, cellsWord(past) + " past the last column left out");
        return out;
    }

    // On a bad cell the value stays as it was, usually the option's default, and the note says
    // which number was kept. The least value itself is allowed.
    void number(int line, std::string_view what, const std::string& cell, int least, int& value) {
        int n = 0;
        if (!QuestionDocumentReader::parseWholeNumber(cell, n) || n < least)
            report.note(line, std::string(what) + " \"" + cell + "\" is not a whole number from " + std::to_string(least) +
                                  ": " + std::to_string(value) + " kept");
        else
            value = n;
    }

    void readQuestion(const Row& row) {
        QuizItem item;
        // The defaults come first, so a row without these cells, or with bad ones, keeps them.
        item.bonus = options.bonus;
        item.time = options.time;
        std::string picture;
        size_t wrong = 0, right = 0;
        const auto cells = cellsOf(row);
        for (const auto& [role, cell] : cells) {
            switch (role) {
                // Of several question cells the first counts, while a later feedback, picture,
                // bonus or time cell replaces the earlier one. Right and wrong answers add up in
                // the order of their columns.
                case Role::Question: if (item.question.empty()) item.question = *cell; break;
                case Role::Right: item.answers.push_back({*cell, true}), ++right; break;
                case Role::Wrong: item.answers.push_back({*cell, false}), ++wrong; break;
                case Role::Followup: item.followup = *cell; break;
                case Role::Image: picture = *cell; break;
                case Role::Bonus: number(row.line, "bonus", *cell, 0, item.bonus); break;
                case Role::Time: number(row.line, "time", *cell, 1, item.time); break;
                default: break;
            }
        }
        // The number in the note counts filled cells with a known role: a row of just "2+2?" and
        // "4" is left out with "2 cells".
        if (item.question.empty() || right == 0 || wrong == 0)
            return report.leaveOut(row.line, cellsWord(cells.size()) +
                                                 ": a question needs its text, a right answer and a wrong answer");
        if (item.answers.size() > kShownAnswers)
            report.note(row.line,
                        std::to_string(item.answers.size()) + " answers: all kept, but the shipped levels show only four");
        // Looked up only once the row is accepted, so a question that is left out adds no picture
        // note and does not count as a picture not looked up.
        if (!picture.empty()) item.image = pictures.find(picture, row.line, "the question", report);
        items.quiz.push_back(std::move(item));
    }

    void readWord(const Row& row) {
        WordItem item;
        std::string picture;
        for (const auto& [role, cell] : cellsOf(row)) {
            if (role == Role::Word && item.word.empty()) item.word = *cell;
            else if (role == Role::Hint) item.textHint = *cell;
            else if (role == Role::Image) picture = *cell;
        }
        // Checked before the word goes into seen, so an empty one is reported as missing and not
        // as a repeat.
        if (item.word.empty()) return report.leaveOut(row.line, "no word in the word column");
        // insert() tells whether the word was new. The first row with a word wins, and a later one
        // is left out with its hint and picture.
        if (!seen.insert(item.word).second) return report.leaveOut(row.line, "the word \"" + item.word + "\" is there already");
        if (!picture.empty()) {
            const std::string found = pictures.find(picture, row.line, "the word", report);
            // A word's hint carries the folder in its path, unlike a question's image: "cat.png"
            // found as "pictures/cat" becomes "images/pictures/cat". Without a find the word is
            // kept, only without its picture.
            if (!found.empty()) item.imageHint = "images/" + found;
        }
        items.words.push_back(std::move(item));
    }

    void readPair(const Row& row) {
        PairItem item;
        const auto cells = cellsOf(row);
        for (const auto& [role, cell] : cells) {
            if (role == Role::First && item.first.empty()) item.first = *cell;
            else if (role == Role::Second && item.second.empty()) item.second = *cell;
        }
        if (item.first.empty() || item.second.empty())
            return report.leaveOut(row.line, cellsWord(cells.size()) + ": a pair needs its first text and its second");
        // Only the first text has to be unique; two pairs may share their second.
        if (!seen.insert(item.first).second)
            return report.leaveOut(row.line, "the pair of \"" + item.first + "\" is there already");
        items.pairs.push_back(std::move(item));
    }
};

}  // namespace

std::string readTsv(std::string_view text, ImportKind kind, const ImportOptions& options, PictureFinder& pictures,
                    Items& items, Report& report) {
    if (trim(text).empty()) return "the file is empty";
    // Tested before the tabs, because XML indented with tabs would otherwise be read as rows.
    if (looksLikeXml(text)) return "the file is XML (a Moodle XML export?), not TSV: import it as moodle";
    // One tab anywhere is enough to go on. Without any the whole file is refused, even a plain
    // list of words, and the message guesses at the format from the characters it holds.
    if (text.find('\t') == npos) {
        std::string error = "the file has no tabs: TSV cells are separated by tabs (save it from the spreadsheet as "
                            "tab-separated text)";
        // Braces are looked for before commas, as a GIFT text may well hold commas too.
        if (text.find('{') != npos && text.find('}') != npos) error += "; it has { }: import it as gift?";
        else if (text.find(',') != npos || text.find(';') != npos) error += "; this one looks like CSV";
        return error;
    }
    const std::vector<Row> rows = rowsOf(text);
    // rows is complete before the reader starts and does not change after, which the cell pointers
    // of cellsOf() rely on.
    Reader reader{kind, options, pictures, items, report, plainColumns(kind), false, {}};
    size_t first = 0;
    std::string error;
    // Only the first row that is not blank can be the header. If it is not one, it is read below
    // as the first item.
    if (!rows.empty() && reader.readHeader(rows[0], error)) first = 1;
    // Returned before any row is read, so a header that lacks a column adds no items.
    if (!error.empty()) return error;
    for (size_t r = first; r < rows.size(); ++r) {
        // A row that does not fit is noted in the report and the reading goes on; it is no error
        // of the file.
        switch (kind) {
            case ImportKind::Quiz: reader.readQuestion(rows[r]); break;
            case ImportKind::Words: reader.readWord(rows[r]); break;
            case ImportKind::Pairs: reader.readPair(rows[r]); break;
        }
    }
    return {};
}

}  // namespace tiga::importing
