// Reading question documents: what each part becomes, what makes a load fail, and its warnings.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/text_limits.h"
#include "quiz/question_document.h"

namespace tiga::test {
namespace {

// One line per question: text {bonus,time} [picture] [sound] (follow-up) : answers, "*" right, "~" with a
// sound, "_" an empty entry.
std::string render(const std::vector<Question>& list) {
    std::string out;
    for (const Question& q : list) {
        // The casts drop any fraction, so these strings can't show a bonus that isn't whole. Both
        // numbers are printed even when unset, which is why a bare question reads "A {0,0} :".
        out += q.question + " {" + std::to_string(static_cast<int>(q.bonus)) + "," + std::to_string(static_cast<int>(q.time)) + "}";
        if (q.image) out += " [" + q.image->path + "]";
        if (q.audio) out += " [" + q.audio->path + "]";
        if (!q.followup.empty()) out += " (" + q.followup + ")";
        out += " :";
        for (const Answer& a : q.answers) {
            out += " ";
            if (a.isCorrect) out += "*";
            // An empty wrong answer prints "_", but an empty right one prints a lone "*". The
            // placeholder entries made for comments or stray text therefore can't be mistaken for
            // a right answer without text.
            out += a.answer.empty() && !a.isCorrect ? "_" : a.answer;
            // The mark says only that a sound was found, not which one, so a wrong sound path
            // would go unnoticed here.
            if (a.audio) out += "~";
        }
        out += "\n";
    }
    return out;
}

std::string record(const std::string& inside) { return "<quiz><record>" + inside + "</record></quiz>"; }
// Goes through record() with the question "Q", so expected strings for these documents begin with
// "Q {0,0} :".
std::string answers(const std::string& inside) { return record("<Question>Q</Question><Answers>" + inside + "</Answers>"); }

// GoogleTest builds a new fixture for each test, so tests share no list or log. Within one test
// the log keeps growing from read to read, and a test that counts warnings again has to clear it
// or allow for the earlier ones.
class QuestionDocuments : public ::testing::Test {
protected:
    Log log;
    // Declared after the log because it is given the log's address: members are built in this
    // order and destroyed in reverse, so the log outlives it.
    Resources resources{TIGA_TEST_FIXTURES "/quiz", &log};
    QuestionList questions = std::make_shared<std::vector<Question>>();
    XmlRecords records;

    // A member rather than an argument of read(), so a test can switch the way of reading and
    // leave its calls unchanged.
    bool onePass = true;
    // Makes a new reader for each call, so nothing carries over inside the reader. The list and
    // the records are the fixture's and are handed in again each time. The default of -1 slots
    // means no slot count is known, which turns the slot warning off.
    bool read(const std::string& text, int answerSlots = -1) {
        QuestionDocumentReader::Options options{&resources, &log, answerSlots};
        options.onePass = onePass;
        QuestionDocumentReader reader(options);
        bool ok = reader.read(text, questions, records);
        // Copied out because the reader ends with this call. The copy replaces the previous one,
        // so a test sees the problems of its latest read only.
        problems = reader.problems();
        return ok;
    }
    std::vector<DocumentProblem> problems;
    int warnings() const {
        int n = 0;
        // Each comparison adds 0 or 1. Errors are not counted, so a count of zero says nothing
        // about them.
        for (const LogEntry& e : log.entries()) n += e.level == LogLevel::Warning;
        return n;
    }
};

TEST_F(QuestionDocuments, EachPartBecomesItsField) {
    struct Case {
        const char* what;
        std::string document;
        std::string expected;
    };
    // Several rules show only in the details. Attributes count by position, so correct/sound, a/b
    // and f/s all work. Each child of Answers takes an entry, but white space between the elements
    // takes none: the indented first example still gives three answers. White space alone between
    // two pieces of text is lost too, so "<b>bold</b> <![CDATA[<word>]]>" reads "bold<word>",
    // while the spaces at the ends of the question stay.
    const Case cases[] = {
        {"the two-question example",
         "<quiz>\n"
         "  <record>\n"
         "    <Question>Which planet is known as the red planet?</Question>\n"
         "    <Image>planets/mars</Image>\n"
         "    <Bonus>100</Bonus>\n"
         "    <Time>15</Time>\n"
         "    <Followup>Its colour comes from iron oxide dust.</Followup>\n"
         "    <Answers>\n"
         "      <Answer correct='False' sound='answers/venus'>Venus</Answer>\n"
         "      <Answer correct='True' sound='answers/mars'>Mars</Answer>\n"
         "      <Answer correct='False' sound=''>Jupiter</Answer>\n"
         "    </Answers>\n"
         "  </record>\n"
         "  <record><Question>How many legs does a spider have?</Question><Bonus>200</Bonus><Time>10</Time>"
         "<Audio>questions/spider</Audio>"
         "<Answers><Answer correct='False' sound=''>Six</Answer><Answer correct='True' sound=''>Eight</Answer></Answers>"
         "</record>\n"
         "</quiz>\n",
         "Which planet is known as the red planet? {100,15} [images/planets/mars] (Its colour comes from iron oxide dust.) : "
         "Venus *Mars~ Jupiter\n"
         "How many legs does a spider have? {200,10} [sounds/questions/spider] : Six *Eight\n"},
        {"records nested in chapters, in document order",
         "<book><chapter><record><Question>A</Question></record><part><record><Question>B</Question></record></part>"
         "</chapter><record><Question>C</Question></record></book>",
         "A {0,0} :\nB {0,0} :\nC {0,0} :\n"},
        {"names differing in letter case or prefix are ignored",
         "<quiz><Record><Question>no</Question></Record><q:record xmlns:q='x'/><record><question>no</question>"
         "<Question>yes</Question><BONUS>5</BONUS></record></quiz>",
         "yes {0,0} :\n"},
        {"missing parts stay empty", "<quiz><record><Bonus>5</Bonus></record><record><Question>Q</Question></record></quiz>",
         " {5,0} :\nQ {0,0} :\n"},
        {"a comment among answers takes an entry", answers("<!-- first --><Answer a='False' b=''>a</Answer>"
                                                           "<Answer a='True' b=''>b</Answer><Answer a='False' b=''>c</Answer>"
                                                           "<Answer a='False' b=''>d</Answer>"),
         "Q {0,0} : _ a *b c d\n"},
        {"a misspelt element or text takes an entry", answers("<answer a='True' b=''>x</answer>text<Answer a='True' b=''>y</Answer>"),
         "Q {0,0} : _ _ *y\n"},
        {"the flag in any case with white space around",
         answers("<Answer f=' true ' s=''>a</Answer><Answer f='FALSE' s=''>b</Answer><Answer f='\ttRuE\n' s=''>c</Answer>"),
         "Q {0,0} : *a b *c\n"},
        {"no right answer", answers("<Answer f='False' s=''>a</Answer>"), "Q {0,0} : a\n"},
        {"several right answers", answers("<Answer f='True' s=''>a</Answer><Answer f='True' s=''>b</Answer>"), "Q {0,0} : *a *b\n"},
        {"signs and white space around numbers", record("<Bonus> +20 </Bonus><Time>\n-7\n</Time>"), " {20,-7} :\n"},
        {"the full text of all descendants, untrimmed",
         record("<Question>  Which <b>bold</b> <![CDATA[<word>]]> &amp; more?  </Question><Followup><i>in</i><i>side</i></Followup>"),
         "  Which bold<word> & more?   {0,0} (inside) :\n"},
        {"a later element wins; Answers twice replaces the list",
         record("<Question>one</Question><Question>two</Question><Answers><Answer f='True' s=''>a</Answer><Answer f='True' s=''>b</Answer>"
                "</Answers><Answers><Answer f='False' s=''>c</Answer></Answers>"),
         "two {0,0} : c\n"},
        {"names that name nothing leave the field empty",
         record("<Question>Q</Question><Image>planets/pluto</Image><Audio></Audio><Answers><Answer f='True' s='nothing'>a</Answer></Answers>"),
         "Q {0,0} : *a\n"},
        {"no records at all", "<quiz><item/></quiz>", ""},
        {"a record inside a record's part is a record of its own, and text of that part",
         "<q><record><Question>outer <record><Question>inner</Question><Bonus>2</Bonus></record></Question><Bonus>1</Bonus>"
         "</record></q>",
         "outer inner2 {1,0} :\ninner {2,0} :\n"},
    };
    // The one walk of the document and the plain reading record by record give the same.
    for (bool walk : {true, false}) {
        onePass = walk;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (walk ? ", in one walk" : ", record by record"));
            // The text after << is built only when the check fails, and a failed read might still
            // list no problem, hence the test for an empty list before front().
            EXPECT_TRUE(read(c.document)) << (problems.empty() ? "" : problems.front().text());
            EXPECT_EQ(render(*questions), c.expected);
            // The nodes must stay in step with the questions, one for each. The record nested
            // inside another record's question gives two of both.
            EXPECT_EQ(records.nodes.size(), questions->size());
        }
    }
    // Counted over both passes. It covers the picture "planets/pluto" and the sound "nothing", so
    // a name without a file is silent in an ordinary read.
    EXPECT_EQ(warnings(), 0) << "none of these warns";
}

TEST_F(QuestionDocuments, FaultsFailTheLoadAtTheirLine) {
    struct Case {
        const char* what;
        std::string document;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"not well-formed", "<quiz>\n<record>\n</quiz>", 3, "not well-formed XML"},
        {"an empty text", "", 1, "not well-formed XML"},
        {"a fraction", "<quiz>\n<record><Bonus>2.5</Bonus></record></quiz>", 2, "\"Bonus\" of record 1: expected a whole number, found \"2.5\""},
        {"an empty number", record("<Time/>"), 1, "\"Time\" of record 1: expected a whole number, found \"\""},
        {"group separators", record("<Bonus>1,000</Bonus>"), 1, "found \"1,000\""},
        {"past 32 bits", record("<Bonus>2147483648</Bonus>"), 1, "found \"2147483648\""},
        {"a sign alone", record("<Bonus>-</Bonus>"), 1, "expected a whole number"},
        {"yes as a flag", answers("<Answer f='yes' s=''>a</Answer>"), 1, "\"Answer\" 1 of record 1: expected True or False in its first attribute, found \"yes\""},
        {"1 as a flag", answers("<Answer f='1' s=''>a</Answer>"), 1, "found \"1\""},
        {"only the flag", answers("<!-- c --><Answer f='True'>a</Answer>"), 1, "\"Answer\" 2 of record 1: expected two attributes (right or wrong, then a sound), found one"},
        {"no attribute", answers("<Answer>a</Answer>"), 1, "found none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(read(c.document));
        // Stops here if the list is empty, since the next lines index it. Exactly one problem is
        // expected because an ordinary read ends at its first fault.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
    // The range is not symmetric: 2147483648 fails in the table above, while its negative still
    // fits.
    EXPECT_EQ(read(record("<Bonus>-2147483648</Bonus>")), true) << "the lowest 32-bit number is whole";
}

TEST_F(QuestionDocuments, AFaultKeepsWhatWasReadButAMalformedTextReplacesNothing) {
    ASSERT_TRUE(read(record("<Question>before</Question>")));
    // Copies the pointer, not the questions, so the comparisons below ask whether it is the very
    // same list. Holding it also keeps the old list alive, so a new one can't turn up at the same
    // address.
    QuestionList before = questions;
    EXPECT_FALSE(read("<quiz><record>"));
    EXPECT_EQ(questions, before) << "a text that does not parse leaves the list alone";

    EXPECT_FALSE(read("<quiz><record><Question>one</Question></record><record><Question>two</Question><Time>x</Time>"
                      "<Followup>never read</Followup></record><record><Question>three</Question></record></quiz>"));
    EXPECT_NE(questions, before);
    // The second record keeps "two", read before the bad Time, but not the Followup after it. The
    // third is present but blank because its parts were not reached.
    EXPECT_EQ(render(*questions), "one {0,0} :\ntwo {0,0} :\n {0,0} :\n") << "every record has its question; reading stops at the fault";
}

TEST_F(QuestionDocuments, TheAnswerSlotWarningComesOnceWithTheSlotsNeeded) {
    auto withAnswers = [](int n) {
        std::string r = "<record><Answers>";
        for (int i = 0; i < n; ++i) r += "<Answer f='False' s=''>a</Answer>";
        return r + "</Answers></record>";
    };
    ASSERT_TRUE(read("<quiz>" + withAnswers(4) + withAnswers(2) + "</quiz>", 4));
    EXPECT_EQ(warnings(), 0) << "four answers fit four slots";

    // Each of the three records exceeds four slots, yet one warning is expected, naming the
    // largest need, 6, and not the 5 in between.
    ASSERT_TRUE(read("<quiz>" + withAnswers(6) + withAnswers(5) + withAnswers(6) + "</quiz>", 4));
    ASSERT_EQ(warnings(), 1);
    EXPECT_EQ(log.entries().back().message,
              "Some of the questions in the Xml file have more answers than the maximum number of Answer Objects you have in "
              "the game. Increase the number of Answer Objects to 6 to accomodate the extra answers. Read more about it in "
              "the documentation file.");

    // Without this the warning from the read above would still be counted below.
    log.clear();
    ASSERT_TRUE(read("<quiz>" + withAnswers(9) + "</quiz>", -1));
    EXPECT_EQ(warnings(), 0) << "a category knows no answer slots";
}

TEST_F(QuestionDocuments, AVideoWithTextWarnsAndStoresNothing) {
    ASSERT_TRUE(read("<quiz><record><Video></Video><Question>first</Question></record>"
                     "<record><Question>Watch</Question><Video>clip.mp4</Video></record>"
                     "<record><Video> </Video><Question>blank</Question></record>"
                     "<record><Video>intro.mp4</Video><Question>late</Question></record></quiz>"));
    std::vector<std::string> warned;
    for (const LogEntry& e : log.entries())
        if (e.level == LogLevel::Warning) warned.push_back(e.message);
    ASSERT_EQ(warned.size(), 2u) << "an empty Video, or one of white space alone, says nothing";
    EXPECT_EQ(warned[0],
              "You have imported a question that contains a video while using a mobile platform. Vantor does not support "
              "videos on mobile platforms. The question is 'Watch'");
    // 18 is the length of "The question is ''". The quotes are empty because in the last record
    // Video stands before Question, so no question text had been read when the warning was
    // written.
    EXPECT_EQ(warned[1].substr(warned[1].size() - 18), "The question is ''") << "the question text as read so far";
}

TEST_F(QuestionDocuments, NamesThatLeaveTheContentFolderNameNothing) {
    // Three ways out of the folder: climbing with "..", a path from the root, and a climb written
    // with a backslash. The load still succeeds, as these are warnings and not faults.
    ASSERT_TRUE(read("<quiz>\n<record><Image>../../etc/passwd</Image><Audio>/etc/hosts</Audio>\n"
                     "<Answers><Answer f='True' s='..\\secret'>a</Answer><Answer f='True' s=''>b</Answer></Answers></record></quiz>"));
    EXPECT_EQ(render(*questions), " {0,0} : *a *b\n");
    ASSERT_EQ(warnings(), 3) << "an empty sound name is no warning";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "question document, line 2: the picture name \"../../etc/passwd\" would leave the content folder"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "the sound name \"/etc/hosts\" would leave"));
}

// A document saved as Windows-1252 while read as UTF-8 still plays, but its author hears where it goes
// wrong; one that says what it is, or is UTF-16, is read as written.
TEST_F(QuestionDocuments, TextThatIsNotUtf8IsWarnedOfAtItsLine) {
    // The byte 0x92 can't begin a UTF-8 character. The escape ends at "s" only because that is no
    // hexadecimal digit; a letter from a to f there would be taken into it.
    ASSERT_TRUE(read("<quiz>\n<record><Question>What\x92s this?</Question></record></quiz>"));
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "question document, line 2: the text is not UTF-8 (line 2 looks like Latin-1 or "
                                                "Windows-1252), so some letters show wrongly; save the file as UTF-8"));
    log.clear();
    ASSERT_TRUE(read("<?xml version='1.0' encoding='ISO-8859-1'?><quiz><record><Question>caf\xe9</Question></record></quiz>"));
    EXPECT_EQ(render(*questions), "caf\xc3\xa9 {0,0} :\n");
    // A little-endian byte order mark, then "<quiz/>" with a zero after each letter: 2 + 7 * 2 =
    // 16 bytes.
    const char bytes[] = "\xff\xfe<\0q\0u\0i\0z\0/\0>\0";
    // The length is given because the text contains zeros; without it the string would end after
    // three bytes. The 1 taken off is the terminator the compiler adds, not the last zero of the
    // text.
    const std::string utf16(bytes, sizeof bytes - 1);
    ASSERT_TRUE(read(utf16));
    EXPECT_EQ(warnings(), 0);
}

// A story pasted into a question is kept as far as the screen can show it, by either reading, and said
// with the document's name and the record's line; checking counts it as a problem.
TEST_F(QuestionDocuments, TextsLongerThanTheLongestAreCutAtALetter) {
    auto times = [](const std::string& piece, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i) out += piece;
        return out;
    };
    // The first question is 2500 letters of two bytes each, so a limit counted in bytes would cut
    // it elsewhere. The bad Bonus stands last, so the long answer has already been stored when
    // reading stops there.
    const std::string text = "<quiz>\n<record><Question>" + times("\xc3\xa9", 2500) + "</Question><Followup>Well done!</Followup></record>\n" +
                             "<record><Question>Q</Question><Answers><Answer f='True' s=''>" + times("a", 3000) +
                             "</Answer></Answers><Bonus>" + times("9x", 100) + "</Bonus></record></quiz>";
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        onePass = whole;
        // Gives each way of reading a log of its own; otherwise warnings from the first pass would
        // satisfy the checks of the second.
        log.clear();
        QuestionDocumentReader::Options options{&resources, &log};
        options.onePass = whole;
        options.name = "questions/long.xml";
        QuestionDocumentReader reader(options);
        EXPECT_FALSE(reader.read(text, questions, records));  // the Bonus, not the lengths
        ASSERT_EQ(questions->size(), 2u);
        EXPECT_EQ((*questions)[0].question, times("\xc3\xa9", kLongestText));
        EXPECT_EQ((*questions)[0].followup, "Well done!");
        EXPECT_EQ((*questions)[1].answers.at(0).answer, times("a", kLongestText));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "questions/long.xml:2: warning: record 1's question is 2500 characters long; texts up "
                                                    "to 2000 characters are kept, so it is cut there"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "questions/long.xml:3: warning: record 2's answer 1 is 3000 characters long"));
        // A long value is quoted only in part: 30 times "9x" is 60 characters, then the dots.
        EXPECT_EQ(reader.problems().at(0).message, "\"Bonus\" of record 2: expected a whole number, found \"" + times("9x", 30) + "...\"");
    }
    // The options are filled by position, so a field added or moved within Options would change
    // what these values mean.
    QuestionDocumentReader checking({&resources, &log, -1, true, true});
    checking.read(text, questions, records);
    std::vector<std::string> lines;
    for (auto& p : checking.problems()) lines.push_back(p.text().substr(0, 40));
    EXPECT_EQ(lines, (std::vector<std::string>{"line 3: \"Bonus\" of record 2: expected a ", "line 2: record 1's question is 2500 char",
                                               "line 3: record 2's answer 1 is 3000 char"}));
}

TEST_F(QuestionDocuments, CheckingReportsEveryProblemWithItsLine) {
    QuestionDocumentReader reader({&resources, &log, -1, true, true});
    bool ok = reader.read("<quiz>\n<record><Bonus>x</Bonus>\n<Image>planets/pluto</Image>\n<Image>planets/mars</Image></record>\n"
                          "<record><Answers><Answer f='maybe' s=''/>\n<Answer f='True' s='answers/none'/></Answers></record></quiz>",
                          questions, records);
    EXPECT_FALSE(ok);
    std::vector<std::string> lines;
    for (auto& p : reader.problems()) lines.push_back(p.text());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "line 2: \"Bonus\" of record 1: expected a whole number, found \"x\"",
                         "line 3: no picture \"planets/pluto\" in images/",
                         "line 5: \"Answer\" 1 of record 2: expected True or False in its first attribute, found \"maybe\"",
                         "line 6: no sound \"answers/none\" in sounds/",
                     }));
    // Checking reads on past a fault: the picture after the bad Bonus is stored, and so is the
    // second record. The answer flagged "maybe" stays a blank entry, and the next is right but has
    // neither text nor sound, hence the lone "*".
    EXPECT_EQ(render(*questions), " {0,0} [images/planets/mars] :\n {0,0} : _ *\n");
}

TEST(WholeNumbersAndFlags, FollowTheirRules) {
    const std::pair<const char*, int> whole[] = {{"0", 0}, {"+20", 20}, {" -7 ", -7}, {"\n42\t", 42}, {"2147483647", 2147483647}, {"007", 7}};
    for (auto [text, value] : whole) {
        // None of the expected values is -1, so a parse that reports success without writing its
        // result fails the comparison below.
        int out = -1;
        EXPECT_TRUE(QuestionDocumentReader::parseWholeNumber(text, out)) << text;
        EXPECT_EQ(out, value) << text;
    }
    // The last text is a no-break space before a 1, which does not count as white space here. It
    // is split in two because the 1 would otherwise be read as part of the hexadecimal escape.
    for (const char* text : {"", " ", "2.5", "1e3", "0x10", "+-1", "1 2", "12a", "-2147483649", "99999999999999999999", "\xc2\xa0" "1"}) {
        int out = -1;
        EXPECT_FALSE(QuestionDocumentReader::parseWholeNumber(text, out)) << text;
    }
    bool flag = false;
    EXPECT_TRUE(QuestionDocumentReader::parseFlag(" TRUE ", flag) && flag);
    // Relies on the line before having left the flag true, so this passes only if the parse really
    // writes false.
    EXPECT_TRUE(QuestionDocumentReader::parseFlag("fAlSe", flag) && !flag);
    for (const char* text : {"yes", "1", "", "truth", "t rue", "Tru"}) EXPECT_FALSE(QuestionDocumentReader::parseFlag(text, flag)) << text;
}

}  // namespace
}  // namespace tiga::test
