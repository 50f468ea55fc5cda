// UTF-16 helpers: conversion, truncation and the fixed 8-bit fields.
#include <gtest/gtest.h>

#include "vst3layer/helpers/String16.h"

namespace {

using namespace vst3layer;

// The last of the three non-ASCII characters needs a surrogate pair in UTF-16, and decoding must
// give back the same bytes.
TEST(Vst3String16, RoundTripsThroughUtf8IncludingSurrogatePairs) {
    const std::string text = "Gain \xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E";  // é € 𝄞
    const std::u16string wide = toUtf16(text);
    EXPECT_EQ(wide, u"Gain \u00E9 \u20AC \U0001D11E");
    EXPECT_EQ(toUtf8(wide.c_str()), text);
}

TEST(Vst3String16, InvalidInputBecomesReplacementCharacters) {
    // A stray byte becomes one U+FFFD and the characters around it survive.
    EXPECT_EQ(toUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(toUtf16("\xC3"), u"\uFFFD") << "truncated sequence";
    EXPECT_EQ(toUtf16("\xC0\xAF"), u"\uFFFD") << "overlong encoding";
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    // A lone high surrogate between x and y becomes the UTF-8 form of U+FFFD.
    EXPECT_EQ(toUtf8(lone), "x\xEF\xBF\xBDy");
}

TEST(Vst3String16, CopiesNeverOverrunAndAlwaysTerminate) {
    String128 out;
    const std::string longText(300, 'a');
    // 300 characters into a 128-unit field: 127 are copied and the last slot holds the terminator.
    EXPECT_EQ(copyUtf8ToString128(longText, out), 127);
    EXPECT_EQ(out[127], 0);
    TChar small[4];
    EXPECT_EQ(copyUtf8ToUtf16("abcdef", small, 4), 3);
    EXPECT_EQ(std::u16string(small), u"abc");
    // Zero capacity or a null destination copies nothing and reports 0.
    EXPECT_EQ(copyUtf8ToUtf16("abc", small, 0), 0);
    EXPECT_EQ(copyUtf8ToUtf16("abc", nullptr, 4), 0);
}

TEST(Vst3String16, ASurrogatePairIsNotSplitAtTheCut) {
    TChar out[3];
    // Three slots leave two for text after the terminator. 'a' takes one and the pair needs two,
    // so only 'a' is copied.
    EXPECT_EQ(copyUtf8ToUtf16("a\xF0\x9D\x84\x9E", out, 3), 1);
    EXPECT_EQ(std::u16string(out), u"a");
    const std::u16string source = u"a\U0001D11E";
    EXPECT_EQ(copyUtf16(source.c_str(), out, 3), 1);
    EXPECT_EQ(std::u16string(out), u"a");
}

TEST(Vst3String16, LengthAndComparison) {
    EXPECT_EQ(length16(nullptr), 0u);
    EXPECT_EQ(length16(u"abc"), 3u);
    EXPECT_EQ(length16(u"abcdef", 4), 4u);
    EXPECT_TRUE(equals16(u"abc", u"abc"));
    EXPECT_FALSE(equals16(u"abc", u"abd"));
    EXPECT_FALSE(equals16(u"abc", u"ab"));
    // A null pointer compares equal to the empty string.
    EXPECT_TRUE(equals16(nullptr, u""));
}

TEST(Vst3String16, AsciiFieldsAreZeroFilledAndCut) {
    char field[8];
    std::fill(std::begin(field), std::end(field), 'x');
    copyAsciiField("abc", field, sizeof field);
    EXPECT_STREQ(field, "abc");
    for (std::size_t i = 3; i < sizeof field; ++i) EXPECT_EQ(field[i], 0);
    copyAsciiField("abcdefghij", field, sizeof field);
    // Ten characters into eight bytes keep seven plus the terminator.
    EXPECT_STREQ(field, "abcdefg");
    copyAsciiField(nullptr, field, sizeof field);
    EXPECT_STREQ(field, "");
}

} // namespace
