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
    bool alreadyUsed = false;         // state
    Ref<GameObject> categoryObject;   // state: the wheel slice made for it
    int index = 0;                    // state: where the last LoadXml stopped, in records
    XmlRecords xmlRecords;            // state

    // The quiz's loader for this category alone: no answer slots, and the kept web list untouched.
    void LoadXml(std::string xmlPath);

    static void describe(TypeBuilder<Category>& t);
};

}  // namespace tiga
