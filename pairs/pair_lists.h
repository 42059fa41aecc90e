// The pairs of a level as its authors list them: pictures named by their word, or pairs of two texts. A
// list script sits on the controller's object and hands its list over when the scene is made.
#pragma once

#include <string>

#include "platform/resources.h"
#include "platform/type_info.h"

namespace tiga {

// Two texts that belong together, a word and its translation say. `firstText` is the pair's key and the
// text spoken when the pair is matched.
struct PairTextText {
    std::string firstText;
    std::string secondText;
    static constexpr std::string_view recordName = "pair";
    static void describe(RecordBuilder<PairTextText>& b) {
        b.field("firstText", &PairTextText::firstText).field("secondText", &PairTextText::secondText);
    }
};

using PictureList = SharedList<SpriteRef>;
using TextPairList = SharedList<PairTextText>;

// Pictures, each making a pair with its own name.
class YemoPairsImageText : public Component {
    TIGA_COMPONENT(YemoPairsImageText)
public:
    PictureList pairs = std::make_shared<std::vector<SpriteRef>>();
    void Awake() override;
    static void describe(TypeBuilder<YemoPairsImageText>& t) { t.field("pairs", &YemoPairsImageText::pairs); }
};

class YemoPairsTextText : public Component {
    TIGA_COMPONENT(YemoPairsTextText)
public:
    TextPairList pairsTextText = std::make_shared<std::vector<PairTextText>>();
    void Awake() override;
    static void describe(TypeBuilder<YemoPairsTextText>& t) { t.field("pairsTextText", &YemoPairsTextText::pairsTextText); }
};

}  // namespace tiga
