// A level's questions fetched from an address: the good document, every way a fetch or a document
// fails (on the error screen and in the log), frames that never wait on the network, and the kept list.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/http_test_server.h"
#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

using Clock = std::chrono::steady_clock;

HttpTestServer::Reply reply(int status, std::string reason, std::string body, double delay = 0) {
    HttpTestServer::Reply r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = std::move(body);
    r.delaySeconds = delay;
    return r;
}

struct WebScene : QuizScene {
    WebScene() : QuizScene("WebQuiz") {}

    // Plays frames in real time until the start routine has gone past its fetch: a question is
    // asked, the match is over, or the error screen is up. The slowest frame's wall time is kept.
    bool untilSettled(double limitSeconds = 25) {
        auto start = Clock::now();
        while (Clock::now() - start < std::chrono::duration<double>(limitSeconds)) {
            auto before = Clock::now();
            engine.frame(kFrame);
            slowestFrame = std::max(slowestFrame, std::chrono::duration<double>(Clock::now() - before).count());
            if (quiz->timerRunning || quiz->isGameOver || shown("ErrorCanvas")) {
                play(3);  // whatever the routine does next in its own frames
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    double slowestFrame = 0;

    bool logged(LogLevel level, const std::string& part) { return engine.log().contains(level, part); }
};

class WebQuestions : public SceneTest<WebScene> {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) unsetenv(name);
    }

    HttpTestServer server;
};

TEST_F(WebQuestions, AGoodDocumentIsPlayedAndKept) {
    server.route("/quiz.xml", reply(200, "OK", kTwoQuestions));
    quiz->xmlWebAddress = server.url("/quiz.xml");
    ASSERT_TRUE(untilSettled());
    EXPECT_FALSE(shown("ErrorCanvas"));
    EXPECT_EQ(text("Panel/Text"), "First");
    ASSERT_EQ(quiz->questions->size(), 2u);
    EXPECT_EQ(ZuvoGameController::questionsFromWeb, quiz->questions) << "kept: the very list being played";
    EXPECT_EQ(server.requests("/quiz.xml"), 1);
}

TEST_F(WebQuestions, AKeptListServesEveryLaterLevelWithoutFetching) {
    server.route("/quiz.xml", reply(200, "OK", kTwoQuestions));
    server.route("/other.xml", reply(200, "OK", kTwoQuestions));
    quiz->xmlWebAddress = server.url("/quiz.xml");
    ASSERT_TRUE(untilSettled());
    QuestionList kept = ZuvoGameController::questionsFromWeb;

    ASSERT_TRUE(engine.loadSceneNow("WebQuiz"));
    quiz = engine.findByPath("GameController")->GetComponent<ZuvoGameController>();
    quiz->xmlWebAddress = server.url("/other.xml");  // another address: the kept list still wins
    ASSERT_TRUE(untilSettled());
    EXPECT_EQ(quiz->questions, kept);
    EXPECT_EQ(server.requests("/quiz.xml"), 1);
    EXPECT_EQ(server.requests("/other.xml"), 0);
    EXPECT_EQ(text("Panel/Text"), "First");
}

TEST_F(WebQuestions, EveryFailureEndsOnTheErrorScreenAndInTheLog) {
    struct Case {
        const char* what;
        std::string path;  // on the test server, or a whole address when it starts with http
        HttpTestServer::Reply reply;
        float timeout;
        std::string screen;   // what the error screen's text reads
        std::string logLine;  // the fetch's error ("" for none)
        bool empty;           // the fetch failed with no reply at all
    };
    std::string refused = "http://127.0.0.1:" + std::to_string(HttpTestServer::refusedPort()) + "/quiz.xml";
    HttpTestServer::Reply slow = reply(200, "OK", kTwoQuestions, 5);
    HttpTestServer::Reply huge = reply(200, "OK", "");
    huge.bodyBytes = (size_t{16} << 20) + 1;
    huge.sendContentLength = false;
    const Case cases[] = {
        {"a 404 with a page that is no document", "/missing.xml", reply(404, "Not Found", "<html><body>gone<br></body></html>"), 3,
         "Sorry: Question list can't be found (404)", "HTTP 404 Not Found", false},
        {"a refused port", refused, {}, 3, "Sorry: Question list can't be found", "Failed: Couldn't connect to server", true},
        // Time enough for a slow resolver to say no, rather than the fetch timing out first.
        {"a name that does not resolve", "http://questions.tiga.invalid/quiz.xml", {}, 20, "Sorry: Internet connection problem",
         "Host Not Found: questions.tiga.invalid", true},
        {"a server slower than the time allowed", "/slow.xml", slow, 0.3f, "Sorry: Question list can't be found",
         "Failed: no reply within 0.3 s", true},
        {"a reply past 16 MiB", "/huge.xml", huge, 3, "Sorry: Question list can't be found",
         "Failed: the reply is larger than 16 MiB", true},
        // An error status is a failed fetch, whatever it brings: no question runs under the error screen.
        {"an error status with a document of questions", "/busy.xml", reply(500, "Internal Server Error", kTwoQuestions), 3,
         "Sorry: HTTP 500 Internal Server Error", "HTTP 500 Internal Server Error", false},
        {"an error status with an empty document", "/busy.xml", reply(503, "Service Unavailable", "<quiz/>"), 3,
         "Sorry: HTTP 503 Service Unavailable", "HTTP 503 Service Unavailable", false},
        {"a status that is no success", "/moved.xml", reply(304, "Not Modified", ""), 3, "Sorry: HTTP 304",
         "HTTP 304", true},
        {"a good status with a malformed body", "/broken.xml", reply(200, "OK", "<quiz><record><Question>Q</Question>"), 3,
         "Sorry: Question list can't be read", "", false},
        {"a good status with a fault in a record", "/bad.xml", reply(200, "OK", "<quiz><record><Bonus>lots</Bonus></record></quiz>"), 3,
         "Sorry: Question list can't be read", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WebScene s;
        s.engine.log().clear();
        if (c.path.rfind("http", 0) == 0) {
            s.quiz->xmlWebAddress = c.path;
        } else {
            server.route(c.path, c.reply);
            s.quiz->xmlWebAddress = server.url(c.path);
        }
        s.quiz->xmlLoadTimeout = c.timeout;
        ASSERT_TRUE(s.untilSettled());
        EXPECT_TRUE(s.shown("ErrorCanvas"));
        EXPECT_EQ(s.text("ErrorCanvas/Text"), c.screen);
        if (!c.logLine.empty()) {
            std::string reason = c.logLine.starts_with("Failed: ") ? c.logLine.substr(8) : c.logLine;
            std::string warning = s.quiz->xmlWebAddress + ": warning: the question document can't be fetched: " + reason +
                                  (c.empty ? "; the empty reply was not read" : "; the reply was not read");
            EXPECT_TRUE(s.logged(LogLevel::Warning, warning)) << warning;
        }
        EXPECT_EQ(s.logged(LogLevel::Error, s.quiz->xmlWebAddress + ":1: error: the question document can't be read: "),
                  c.logLine.empty())
            << "only a document that came is read";
        EXPECT_TRUE(ZuvoGameController::questionsFromWeb->empty()) << "nothing kept: the next start fetches again";
        EXPECT_FALSE(s.quiz->timerRunning) << "no question asked";
        EXPECT_FALSE(s.quiz->isGameOver) << "no match was played";
    }
}

TEST_F(WebQuestions, FramesGoOnWhileTheServerIsSlow) {
    server.route("/slow.xml", reply(200, "OK", kTwoQuestions, 0.5));
    quiz->xmlWebAddress = server.url("/slow.xml");
    auto start = Clock::now();
    ASSERT_TRUE(untilSettled());
    double waited = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(waited, 0.45) << "the routine waited for the reply";
    EXPECT_LT(slowestFrame, 0.1) << "no frame waited on the network";
    EXPECT_EQ(text("Panel/Text"), "First");
}

TEST_F(WebQuestions, AFailedFetchIsTriedAgainOnTheNextStart) {
    server.route("/flaky.xml", reply(500, "Internal Server Error", "<html>oops"));
    quiz->xmlWebAddress = server.url("/flaky.xml");
    ASSERT_TRUE(untilSettled());
    EXPECT_EQ(text("ErrorCanvas/Text"), "Sorry: HTTP 500 Internal Server Error");

    server.route("/flaky.xml", reply(200, "OK", kTwoQuestions));
    ASSERT_TRUE(engine.loadSceneNow("WebQuiz"));  // "Try again" reloads the level
    quiz = engine.findByPath("GameController")->GetComponent<ZuvoGameController>();
    quiz->xmlWebAddress = server.url("/flaky.xml");
    ASSERT_TRUE(untilSettled());
    EXPECT_FALSE(shown("ErrorCanvas"));
    EXPECT_EQ(text("Panel/Text"), "First");
    EXPECT_EQ(server.requests("/flaky.xml"), 2);
}

}  // namespace
}  // namespace tiga::test
