// A category's own question document.
#include "quiz/category.h"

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

}  // namespace tiga
