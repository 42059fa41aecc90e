// The quiz's question documents: loading one, the web branch of the start routine and its error screen.
#include "common/scene_steps.h"
#include "platform/address_fetch.h"
#include "platform/diagnostic.h"
#include "platform/download.h"
#include "platform/engine.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

namespace {

// What the player reads for a fetch's error, tested in this order.
std::string messageFor(const std::string& error) {
    if (error.find("404") != std::string::npos) return "Question list can't be found (404)";
    if (error.find("Host Not Found") != std::string::npos) return "Internet connection problem";
    if (error.find("Failed") != std::string::npos) return "Question list can't be found";
    return error;
}

}  // namespace

void ZuvoGameController::LoadXml(std::string xmlPath) { loadDocument(xmlPath, "given to LoadXml"); }

void ZuvoGameController::SetQuestions(QuestionList setValue) { questions = std::move(setValue); }

bool ZuvoGameController::loadDocument(std::string_view text, const std::string& origin, const std::string& address) {
    Engine& e = engine();
    QuestionDocumentReader::Options options{&e.resources(), &e.log(), static_cast<int>(answerObjects.size())};
    options.name = address;  // its warnings name it, and their line
    QuestionDocumentReader reader(options);
    if (!reader.read(text, questions, xmlRecords)) {
        const DocumentProblem& problem = reader.problems().front();
        // A fetched document is named by its address, with the line, as an editor can jump to it.
        if (!address.empty())
            e.log().Error(formatDiagnostic(address, {problem.line, 0}, Severity::Error,
                                           "the question document can't be read: " + problem.message));
        else
            e.log().Error("The question document " + origin + " can't be read: " + problem.text());
        return false;
    }
    if (!xmlWebAddress.empty()) {
        questionsFromWeb = questions;
        questionsFromWebGeneration = e.resources().generation();
    }
    return true;
}

std::shared_ptr<const Fetch> ZuvoGameController::fetchQuestions() {
    Engine& e = engine();
    FetchOptions options;
    options.contentDir = e.resources().contentDir();
    options.timeoutSeconds = xmlLoadTimeout;
    if (Downloader* downloader = e.services().download.get()) return downloader->start(xmlWebAddress, options);
    auto none = std::make_shared<Fetch>();
    none->finish("Failed: this build has no downloader", "");
    return none;
}

// A failed fetch (an error status too, whatever document came with it) ends the start routine on the
// error screen, said as the failure it is; its reply is never read, so no question runs under that screen.
// A document that came but cannot be read ends it too.
bool ZuvoGameController::takeFetchedQuestions(const Fetch& fetch) {
    if (!fetch.error().empty()) {
        const std::string& error = fetch.error();
        std::string reason = error.starts_with(kFetchFailed) ? error.substr(kFetchFailed.size()) : error;
        std::string unread = fetch.text().empty() ? "; the empty reply was not read" : "; the reply was not read";
        engine().log().Warning(formatDiagnostic(xmlWebAddress, {}, Severity::Warning,
                                                "the question document can't be fetched: " + reason + unread));
        showLoadError(messageFor(error));
        return false;
    }
    if (loadDocument(fetch.text(), "from " + xmlWebAddress, xmlWebAddress)) return true;
    showLoadError("Question list can't be read");
    return false;
}

// Appends to the error screen's "Text"; false when the scene has no error screen.
bool ZuvoGameController::showLoadError(const std::string& message) {
    if (!xmlLoadErrorCanvas) return false;
    setShown(xmlLoadErrorCanvas.get(), true);
    GameObject* child = xmlLoadErrorCanvas->child("Text");
    if (Text* text = child ? child->GetComponent<Text>() : nullptr) text->text += message;
    return true;
}

}  // namespace tiga
