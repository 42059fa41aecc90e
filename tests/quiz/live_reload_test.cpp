// The kept web list after a live reload's refresh of the content folder: the next match reads the
// document again, so that an author sees the questions just saved.
#include <cstdlib>

#include "tests/support/http_test_server.h"
#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

const std::string kEditedQuestions =
    "<quiz><record><Question>Which fruit is yellow?</Question><Bonus>100</Bonus><Time>10</Time><Answers>"
    "<Answer c='True' s=''>banana</Answer><Answer c='False' s=''>strawberry</Answer></Answers></record></quiz>";

HttpTestServer::Reply document(std::string body) {
    HttpTestServer::Reply r;
    r.body = std::move(body);
    return r;
}

class KeptListAfterARefresh : public SceneTest<QuizScene> {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) unsetenv(name);
    }

    // The kept list is the process's: the next test starts as a new process would.
    void TearDown() override { ZuvoGameController::questionsFromWebGeneration = 0; }

    // Starts the level afresh, as a reload does, and plays until its first question is asked.
    bool startAndAsk() {
        if (!engine.loadSceneNow("WebQuiz")) return false;
        quiz = engine.findByPath("GameController")->GetComponent<ZuvoGameController>();
        quiz->xmlWebAddress = server.url("/quiz.xml");
        for (int i = 0; i < 20 * 60 && !quiz->timerRunning && !quiz->isGameOver; ++i) {
            engine.services().download->settle();
            engine.frame(kFrame);
        }
        return quiz->timerRunning;
    }

    HttpTestServer server;
};

TEST_F(KeptListAfterARefresh, TheNextMatchReadsTheDocumentAgain) {
    server.route("/quiz.xml", document(kTwoQuestions));
    ASSERT_TRUE(startAndAsk());
    EXPECT_EQ(text("Panel/Text"), "First");
    ASSERT_TRUE(startAndAsk());
    EXPECT_EQ(server.requests("/quiz.xml"), 1) << "kept while nothing was refreshed";

    server.route("/quiz.xml", document(kEditedQuestions));
    engine.resources().refresh({"questions/quiz.xml"});
    ASSERT_TRUE(startAndAsk());
    EXPECT_EQ(server.requests("/quiz.xml"), 2);
    EXPECT_EQ(text("Panel/Text"), "Which fruit is yellow?");
    ASSERT_TRUE(startAndAsk());
    EXPECT_EQ(server.requests("/quiz.xml"), 2) << "and kept again";
}

}  // namespace
}  // namespace tiga::test
