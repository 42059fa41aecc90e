// A text's words measured once, at one size: how many lines it wraps to at any other size, and so which
// size fits a box, is then arithmetic on the measurements instead of a rendering per size tried.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace tiga {

struct WrappedLines {
    int count = 0;     // lines, a blank one included
    float widest = 0;  // pixels, the longest line's words and the spaces between them
};

class TextMeasure {
public:
    // A run of letters between spaces and line breaks, measured at the measured size.
    struct Word {
        float width = 0;            // its advance: what it adds to a line
        float after = 0;            // the space or line break right after it, which must fit on its line too
        int spacesBefore = 0;       // spaces (or tabs) since the word before, on the same line
        bool breaksBefore = false;  // a line break comes before it
        uint32_t firstLetter = 0, letters = 0;  // its letters' advances in `advances`, to break it between them
    };

    TextMeasure() = default;
    TextMeasure(std::vector<Word> words, std::vector<float> advances, float spaceWidth, int pixelSize)
        : words_(std::move(words)), advances_(std::move(advances)), space_(spaceWidth), pixelSize_(pixelSize) {}
    // Every word of `text` measured with `font`, which is at `pixelSize` now; each different word once.
    static TextMeasure of(TTF_Font* font, std::string_view text, int pixelSize);

    // The lines the text wraps to at `pixelSize`, as SDL_ttf wraps them: each line takes the words that
    // fit `wrapWidth` pixels with the space after them (0: lines break only at line breaks), and a word
    // wider than a line is broken between its letters.
    WrappedLines wrap(int pixelSize, int wrapWidth) const;

private:
    struct Line;
    void breakWord(const Word& word, float scale, float wrap, Line& line) const;

    std::vector<Word> words_;
    std::vector<float> advances_;
    float space_ = 0;
    int pixelSize_ = 1;
};

}  // namespace tiga
