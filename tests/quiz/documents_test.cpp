// The controller's and a category's loaders, the kept web list and the lists handed over by message.
#include "quiz/category.h"
#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

// Loads question documents into the controller and into a category and checks which list object
// each ends up with. Lists are shared pointers, so the tests compare addresses as well as
// contents: a load makes a new list, while a kept list or one sent by message becomes current
// itself. The controller's kept list is static, shared by all controllers in the process, and
// LoadXml fills it only when a web address is set and the load succeeds.
class Documents : public QuizRig {};

TEST_F(Documents, LoadXmlReplacesTheListAndKeepsItOnlyWhileAWebAddressIsSet) {
    // Holding the scene's list keeps it alive, so a new list can't be given the same address and
    // pass for the old one.
    QuestionList scene = quiz->questions;
    quiz->LoadXml(kTwoQuestions);
    ASSERT_EQ(quiz->questions->size(), 2u);
    EXPECT_NE(quiz->questions, scene) << "a new list, not the scene's refilled";
    EXPECT_EQ(quiz->xmlRecords.nodes.size(), 2u);
    EXPECT_TRUE(ZuvoGameController::questionsFromWeb->empty()) << "no web address: nothing kept";

    quiz->xmlWebAddress = "questions/any.xml";
    quiz->LoadXml(kTwoQuestions);
    EXPECT_EQ(ZuvoGameController::questionsFromWeb, quiz->questions) << "the same list object";

    QuestionList kept = ZuvoGameController::questionsFromWeb;
    // The record already has its entry when its Bonus fails as a number, so one question stays in
    // the list although the load fails.
    quiz->LoadXml("<quiz><record><Bonus>high</Bonus></record></quiz>");
    EXPECT_EQ(ZuvoGameController::questionsFromWeb, kept) << "a failed load keeps nothing";
    EXPECT_EQ(quiz->questions->size(), 1u) << "the partly filled list is current";
    EXPECT_TRUE(engine.log().contains(LogLevel::Error,
                                      "The question document given to LoadXml can't be read: line 1: \"Bonus\" of record 1: expected a whole number"));
}

TEST_F(Documents, AKeptListIsPlayedWithoutFetching) {
    auto kept = std::make_shared<std::vector<Question>>();
    ZuvoGameController::questionsFromWeb = kept;
    quiz->LoadXml(kTwoQuestions);  // no address: loads, keeps nothing
    ZuvoGameController::questionsFromWeb = kept;
    // Filling kept by copy gives it the same questions in a separate object, so the address check
    // below can only pass if kept itself was taken up.
    kept->assign(quiz->questions->begin(), quiz->questions->end());
    quiz->xmlWebAddress = "http://127.0.0.1:1/nothing-listens-here.xml";
    quiz->randomizeQuestions = false;
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(quiz->questions, kept) << "the kept list itself becomes current";
    EXPECT_EQ(text("Panel/Text"), "First");
    for (const LogEntry& e : engine.log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

TEST_F(Documents, SetQuestionsByMessageSharesTheList) {
    auto list = std::make_shared<std::vector<Question>>(3);
    ASSERT_TRUE(engine.FindWithTag("GameController")->SendMessage("SetQuestions", Arg::value(list)));
    EXPECT_EQ(quiz->questions, list);
}

TEST_F(Documents, ACategoryLoadsItsOwnList) {
    GameObject& holder = engine.sceneRoot().AddChild("Animals");
    auto& category = holder.AddComponent<Category>();
    category.categoryName = "Animals";
    std::string many = "<c><record><Answers>";
    for (int i = 0; i < 9; ++i) many += "<Answer c='False' s=''>a</Answer>";
    many += "</Answers></record><record/></c>";
    quiz->xmlWebAddress = "questions/any.xml";

    ASSERT_TRUE(holder.SendMessage("LoadXml", Arg::value(many)));
    EXPECT_EQ(category.questions->size(), 2u);
    EXPECT_EQ(category.xmlRecords.nodes.size(), 2u);
    EXPECT_EQ(category.index, 2);
    EXPECT_TRUE(ZuvoGameController::questionsFromWeb->empty()) << "a category never touches the kept list";
    EXPECT_FALSE(engine.log().contains(LogLevel::Warning, "Answer Objects")) << "a category knows no answer slots";

    category.LoadXml("<c><record/><record><Time>soon</Time></record></c>");
    // The fault lies in the second record, so index stands at 1, that record's place counted from
    // 0, whereas two good records left it at 2.
    EXPECT_EQ(category.index, 1);
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "The question document given to the category \"Animals\" can't be read: line 1"));
}

}  // namespace
}  // namespace tiga::test
