// A set of questions that the category wheel offers, with its name, icon and colour.
#pragma once

#include <string>

#include "platform/object_ref_type.h"
#include "quiz/question.h"
#include "quiz/question_document.h"

namespace tiga {

class Category : public Component {
    TIGA_COMPONENT(Category)
public:
    std::string categoryName;
    SpriteRef categoryIcon;
    Color categoryColor;
    QuestionList questions = std::make_shared<std::vector<Question>>();
    std::string questionDocument;     // a file under the content folder, with its extension: "questions/animals.xml"
    bool alreadyUsed = false;         // state
    Ref<GameObject> categoryObject;   // state: the wheel slice made for it
    int index = 0;                    // state: where the last LoadXml stopped, in records
    XmlRecords xmlRecords;            // state

    // The quiz's loader for this category alone: no answer slots, and the kept web list untouched.
    void LoadXml(std::string xmlPath);
    // Reads `questionDocument`, when set, in place of the list the scene gave. A file that cannot be read
    // is logged, and the list stays as it was.
    void LoadDocument();

    static void describe(TypeBuilder<Category>& t);
};

}  // namespace tiga
