// The question loader's one walk of the whole document: the rules of record after record, with a
// fraction of the calls into the XML library. A record inside a record, or any fault, gives up the
// walk, and the plain reading (which also says where the fault is) takes over from the start.
#include <cstring>

#include "quiz/question_document.h"

namespace tiga {

namespace {

bool isElementNamed(XmlNode node, const char* name) {
    const char* n = node.name();
    return n[0] == name[0] && std::strcmp(n, name) == 0;
}

}  // namespace

class QuestionDocumentReader::OnePass : public pugi::xml_tree_walker {
public:
    OnePass(QuestionDocumentReader& reader, std::vector<Question>& list, std::vector<XmlNode>& records)
        : reader_(reader), list_(list), records_(records) {}

    bool for_each(pugi::xml_node& node) override {
        int d = depth();
        pugi::xml_node_type type = node.type();
        if (recordDepth_ >= 0 && d <= recordDepth_ && !closeRecord()) return false;
        bool isElement = type == pugi::node_element;
        if (recordDepth_ < 0) {
            if (isElement && isElementNamed(node, "record")) openRecord(node, d);
            return true;
        }
        if (isElement && isElementNamed(node, "record")) return false;  // nested: the plain reading knows the order
        if (d == recordDepth_ + 1) {
            if (!closeField()) return false;
            if (isElement) openField(node);
            return true;
        }
        bool isText = type == pugi::node_pcdata || type == pugi::node_cdata;
        if (inAnswers_) return d == recordDepth_ + 2 ? openAnswer(node, isElement) : (appendAnswerText(node, isText), true);
        if (textInto_ && isText) textInto_->append(node.value());
        return true;
    }

    bool end(pugi::xml_node&) override { return recordDepth_ < 0 || closeRecord(); }

private:
    void openRecord(XmlNode node, int depth) {
        records_.push_back(node);
        question_ = &list_.emplace_back();
        recordDepth_ = depth;
        reader_.record_ = static_cast<int>(list_.size());
    }

    bool closeRecord() {
        if (!closeField()) return false;
        recordDepth_ = -1;
        ++reader_.recordsRead_;
        return true;
    }

    void openField(XmlNode node) {
        field_ = node;
        fieldName_ = node.name();
        if (fieldName_ == "Question" || fieldName_ == "Followup") {
            // A later element of the same name wins.
            textInto_ = fieldName_ == "Question" ? &question_->question : &question_->followup;
            textInto_->clear();
        } else if (fieldName_ == "Answers") {
            inAnswers_ = true;
            question_->answers.clear();
        } else if (fieldName_ == "Audio" || fieldName_ == "Image" || fieldName_ == "Video" || fieldName_ == "Bonus" ||
                   fieldName_ == "Time") {
            textInto_ = &content_;
            content_.clear();
        }
    }

    bool closeField() {
        bool fine = true;
        if (textInto_ == &content_) {
            if (fieldName_ == "Bonus" || fieldName_ == "Time") {
                int value = 0;
                fine = QuestionDocumentReader::parseWholeNumber(content_, value);
                (fieldName_ == "Bonus" ? question_->bonus : question_->time) = static_cast<float>(value);
            } else {
                reader_.finishField(field_, fieldName_, content_, *question_);
            }
        }
        textInto_ = nullptr;
        inAnswers_ = false;
        answer_ = nullptr;
        fieldName_ = {};
        return fine;
    }

    // Every child node of "Answers" takes an entry; an "Answer" element fills its own.
    bool openAnswer(XmlNode node, bool isElement) {
        Answer& entry = question_->answers.emplace_back();
        answer_ = nullptr;
        if (!isElement || !isElementNamed(node, "Answer")) return true;
        int position = static_cast<int>(question_->answers.size()) - 1;
        if (!reader_.readAttributes(node, entry, position)) return false;
        reader_.markAnswerSlot(position);
        answer_ = &entry;
        return true;
    }

    void appendAnswerText(XmlNode node, bool isText) {
        if (answer_ && isText) answer_->answer.append(node.value());
    }

    QuestionDocumentReader& reader_;
    std::vector<Question>& list_;
    std::vector<XmlNode>& records_;
    int recordDepth_ = -1;  // the depth of the open record; -1 outside records
    Question* question_ = nullptr;
    XmlNode field_;  // the record's child being read
    std::string_view fieldName_;
    std::string* textInto_ = nullptr;  // where the text inside the field goes, if anywhere
    std::string content_;              // the text of a part that is read when it ends
    bool inAnswers_ = false;
    Answer* answer_ = nullptr;  // the "Answer" whose text is being read
};

bool QuestionDocumentReader::readInOnePass(QuestionList& questions, XmlRecords& records) {
    auto list = std::make_shared<std::vector<Question>>();
    std::vector<XmlNode> nodes;
    OnePass walk(*this, *list, nodes);
    XmlNode top = document_->top();
    if (!top.traverse(walk)) return false;
    questions = std::move(list);
    records.nodes = std::move(nodes);
    return true;
}

}  // namespace tiga
