// Words measured with SDL_ttf once; lines counted at any size by scaling them: the glyphs are unhinted,
// so their advances grow in step with the size.
#include "platform/sdl/text_fit.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/utf8.h"

namespace tiga {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isBreak(char c) { return c == '\n' || c == '\r'; }

// The advance of a character at the font's size now.
float advanceOf(TTF_Font* font, uint32_t c) {
    int advance = 0;
    if (TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) return 0;
    return static_cast<float>(advance);
}

// The advances of a word's letters, appended to `out`; a byte that starts no character counts as one.
void appendAdvances(TTF_Font* font, std::string_view word, std::vector<float>& out) {
    for (size_t at = 0; at < word.size();) {
        uint32_t c = 0xFFFD;
        size_t length = utf8SequenceAt(word, at, c);
        out.push_back(advanceOf(font, length ? c : 0xFFFD));
        at += length ? length : 1;
    }
}

}  // namespace

TextMeasure TextMeasure::of(TTF_Font* font, std::string_view text, int pixelSize) {
    const float space = advanceOf(font, ' '), lineBreak = advanceOf(font, '\n');
    std::vector<Word> words;
    std::vector<float> advances;
    std::unordered_map<std::string_view, Word> measured;  // a text says "the" many times: measured once
    std::string scratch;                                  // SDL_ttf reads texts that end in a null
    Word next;
    for (size_t at = 0; at < text.size();) {
        char c = text[at];
        if (isSpace(c)) {
            ++next.spacesBefore, ++at;
            continue;
        }
        if (isBreak(c)) {
            at += c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            // A break that ends the text adds no line; two in a row make a blank one.
            if (at < text.size()) next = Word{.breaksBefore = true};
            if (at < text.size() && isBreak(text[at])) words.push_back(next);
            continue;
        }
        size_t end = at;
        while (end < text.size() && !isSpace(text[end]) && !isBreak(text[end])) ++end;
        std::string_view word = text.substr(at, end - at);
        auto [found, added] = measured.try_emplace(word);
        if (added) {
            // Measured with a space after it: what a word adds to a line is its advance, which the space
            // ends, not the bounds of its last glyph.
            scratch.assign(word).push_back(' ');
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, scratch.c_str(), &w, &h) == 0) found->second.width = std::max(0.0f, static_cast<float>(w) - space);
            found->second.firstLetter = static_cast<uint32_t>(advances.size());
            appendAdvances(font, word, advances);
            found->second.letters = static_cast<uint32_t>(advances.size()) - found->second.firstLetter;
        }
        next.width = found->second.width;
        next.firstLetter = found->second.firstLetter;
        next.letters = found->second.letters;
        next.after = end == text.size() ? 0 : isSpace(text[end]) ? space : lineBreak;
        words.push_back(next);
        next = Word{};
        at = end;
    }
    return TextMeasure(std::move(words), std::move(advances), space, pixelSize);
}

struct TextMeasure::Line {
    WrappedLines out{1, 0};
    float width = 0, widest = 0;
    void next() {
        widest = std::max(widest, width);
        ++out.count;
        width = 0;
    }
};

WrappedLines TextMeasure::wrap(int pixelSize, int wrapWidth) const {
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(std::max(1, pixelSize_));
    const auto wrap = static_cast<float>(wrapWidth);
    Line line;
    for (const Word& word : words_) {
        if (word.breaksBefore) line.next();
        float width = word.width * scale, gap = static_cast<float>(word.spacesBefore) * space_ * scale;
        float after = word.after * scale;
        if (wrapWidth == 0) {
            line.width += gap + width;
            continue;
        }
        // A line breaks after its last space that fits with all before it; spaces starting a line count.
        if ((line.width > 0 || gap > 0) && line.width + gap + width + after > wrap) {
            if (line.width > 0 || gap + width + after > wrap) line.next();
            gap = 0;  // the spaces where a line breaks end the line before
        }
        if (line.width + gap + width > wrap) {
            breakWord(word, scale, wrap, line);
        } else {
            line.width += gap + width;
        }
        // A word alone on its line with no room for the space or break after it: that starts the next line.
        if (after > 0 && line.width + after > wrap) line.next();
    }
    line.out.widest = std::max(line.widest, line.width);
    return line.out;
}

// A word wider than a line: each line takes as many of its letters as fit (one at least), the rest
// starts the next line, and the words after it may join that.
void TextMeasure::breakWord(const Word& word, float scale, float wrap, Line& line) const {
    for (uint32_t i = word.firstLetter; i < word.firstLetter + word.letters; ++i) {
        float advance = advances_[i] * scale;
        if (line.width > 0 && line.width + advance > wrap) line.next();
        line.width += advance;
    }
}

}  // namespace tiga
