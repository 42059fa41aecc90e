// The content of a quiz: a question with its answers, as scenes and question documents give them.
#pragma once

#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/value_type.h"

namespace tiga {

struct Answer {
    std::string answer;
    AudioClipRef audio;  // only its presence counts: the answer is spoken when revealed
    bool isCorrect = false;

    static constexpr std::string_view recordName = "Answer";
    static void describe(RecordBuilder<Answer>& b) {
        b.field("answer", &Answer::answer).field("audio", &Answer::audio).field("isCorrect", &Answer::isCorrect);
    }
};

struct Question {
    std::string question;
    SpriteRef image;
    AudioClipRef audio;  // only its presence counts: the question is spoken
    std::vector<Answer> answers;
    std::string followup;  // empty: no follow-up
    float bonus = 0;       // the points on offer, the sort key and the key of the bonus groups
    float time = 0;        // seconds to answer

    static constexpr std::string_view recordName = "Question";
    static void describe(RecordBuilder<Question>& b) {
        b.field("question", &Question::question).field("image", &Question::image).field("audio", &Question::audio);
        b.field("answers", &Question::answers).field("followup", &Question::followup);
        b.field("bonus", &Question::bonus).field("time", &Question::time);
    }
};

// Question lists are shared, never copied: shuffles and sorts reorder them for every holder.
using QuestionList = SharedList<Question>;

}  // namespace tiga
