// A category's own question document.
#include "quiz/category.h"

#include "platform/address_fetch.h"
#include "platform/engine.h"

namespace tiga {

void Category::LoadXml(std::string xmlPath) {
    Engine& e = engine();
    QuestionDocumentReader reader({&e.resources(), &e.log()});
    bool loaded = reader.read(xmlPath, questions, xmlRecords);
    index = reader.recordsRead();
    if (!loaded)
        e.log().Error("The question document given to the category \"" + categoryName +
                      "\" can't be read: " + reader.problems().front().text());
}

void Category::LoadDocument() {
    if (questionDocument.empty()) return;
    Engine& e = engine();
    FetchOptions options;
    options.contentDir = e.resources().contentDir();
    Fetch reading;  // read here and now, never cancelled
    // Only a path that stays inside the content folder is read.
    FetchOutcome file = readContentFile(questionDocument, options, reading);
    if (!file.error.empty()) {
        std::string reason = file.error.starts_with(kFetchFailed) ? file.error.substr(kFetchFailed.size()) : file.error;
        e.log().Error("The category \"" + categoryName + "\" can't read its question document \"" + questionDocument +
                      "\": " + reason);
        return;
    }
    LoadXml(file.text);
}

}  // namespace tiga
