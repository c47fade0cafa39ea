// A text that shrinks to fit: the largest size at which its words and lines fit the box, never below
// half its own size.
#include "engine/text.h"

#include <gtest/gtest.h>

namespace {

struct Size {
    int width = 0, height = 0, widestWord = 0, lineHeight = 0;
};

// A two-word text of 10 letters a word, each letter 0.6 of the size wide, that wraps to two lines
// where both words do not fit on one.
Size measure(int px, int wrap) {
    const int word = px * 6;
    const int line = px + px / 5;
    const bool oneLine = 2 * word + px / 3 <= wrap;
    return {oneLine ? 2 * word + px / 3 : word, oneLine ? line : 2 * line, word, line};
}

TEST(TextFit, TheLargestSizeThatFitsAndHalfWhenNoneDoes) {
    const struct {
        int px, boxW, boxH, expect;
    } rows[] = {
        {40, 600, 60, 40},   // fits as it is
        {40, 400, 40, 31},   // room for one line only: both words on it from 31 px
        {40, 200, 200, 31},  // room for lines, but a word must fit its line
        {40, 50, 20, 20},    // never fits: half the size
    };
    for (const auto& r : rows) {
        const int got = engine::fittedPixels(r.px, float(r.boxW), float(r.boxH),
                                             [&](int p) { return measure(p, r.boxW); });
        EXPECT_EQ(got, r.expect) << r.boxW << "x" << r.boxH;
        if (got != r.px / 2) {
            EXPECT_TRUE(engine::fitsBox(measure(got, r.boxW), float(r.boxW), float(r.boxH)));
        }
    }
}

}  // namespace
