#include "GrowString.h"

#include <gtest/gtest.h>

#include <string>

TEST(GrowString, EmptyBeforeAnyText) {
    GrowString s;
    EXPECT_STREQ(s.Get(), "");
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Length(), 0);
}

TEST(GrowString, AssignNullOrEmptyGivesSizeOne) {
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        GrowString s;
        s.Assign(text);
        EXPECT_STREQ(s.Get(), "");
        EXPECT_EQ(s.Size(), 1);
    }
}

TEST(GrowString, AssignHonoursMaxLength) {
    GrowString s;
    s.Assign("abcdef", 3);
    EXPECT_STREQ(s.Get(), "abc");
    EXPECT_EQ(s.Size(), 4);
    s.Assign("abcdef", 0);
    EXPECT_STREQ(s.Get(), "abcdef");
    s.Assign("abcdef", -1);
    EXPECT_STREQ(s.Get(), "abcdef");
    s.Assign("ab\0cd", 5); // stops at the first zero
    EXPECT_STREQ(s.Get(), "ab");
}

TEST(GrowString, ShorterAssignKeepsMemory) {
    GrowString s;
    s.Assign("a fairly long text");
    const std::int32_t allocated = s.Allocated();
    s.Assign("x");
    EXPECT_EQ(s.Size(), 2);
    EXPECT_EQ(s.Allocated(), allocated);
}

TEST(GrowString, AssignOwnTail) {
    GrowString s;
    s.Assign("abcdef");
    s.Assign(s.Get() + 3);
    EXPECT_STREQ(s.Get(), "def");
}

TEST(GrowString, AssignOwnTextWhileGrowing) {
    // The source lies inside the old block and the block must grow: the text
    // is found again after the move.
    GrowString s(1);
    s.Assign("0123456789");
    s.SpliceIn(0, nullptr, 0, 0); // empty again, memory kept
    s.Assign("0123456789");
    s.Assign(s.Get(), 0);
    EXPECT_STREQ(s.Get(), "0123456789");
}

TEST(GrowString, AddTextAppends) {
    GrowString s;
    s.AddText("Main");
    s.AddText(" ");
    s.AddText("Input");
    s.AddText(nullptr);
    EXPECT_STREQ(s.Get(), "Main Input");
    EXPECT_EQ(s.Size(), 11);
}

TEST(GrowString, AddOwnTextDoublesIt) {
    GrowString s(2);
    s.Assign("abc");
    s.AddText(s.Get());
    EXPECT_STREQ(s.Get(), "abcabc");
}

TEST(GrowString, SpliceInsertsBeforeTail) {
    GrowString s;
    s.Assign("hello world");
    s.SpliceIn(5, ",", 1, 6);
    EXPECT_STREQ(s.Get(), "hello, world");
    // inserting part of itself into itself
    s.SpliceIn(0, s.Get() + 7, 5, 12);
    EXPECT_STREQ(s.Get(), "worldhello, world");
}

TEST(GrowString, SpliceRejectsBadArguments) {
    GrowString s;
    s.Assign("abc");
    s.SpliceIn(-1, "x", 1, 0);
    s.SpliceIn(0, "x", -1, 0);
    s.SpliceIn(2, "x", 1, 5); // tail past the end of the text
    s.SpliceIn(1, "", 0, 2);  // no text, not at 0: nothing
    EXPECT_STREQ(s.Get(), "abc");
    s.SpliceIn(0, "", 0, 0);
    EXPECT_STREQ(s.Get(), "");
    EXPECT_EQ(s.Size(), 1);
}

TEST(GrowString, FormatCutsToMaxLength) {
    GrowString s;
    EXPECT_STREQ(s.Format(4, "%s", "0123456789"), "0123");
    EXPECT_EQ(s.Size(), 5);
    EXPECT_STREQ(s.Format(32, "%s %d", "user preset", 1), "user preset 1");
    EXPECT_EQ(s.Size(), 14);
    EXPECT_STREQ(s.Format(0, "%d", 5), "");
    EXPECT_STREQ(s.Format(-3, "%d", 5), "");
}

TEST(GrowString, FormatMayUseItsOwnText) {
    // The buffer is resized for the result before the arguments are read:
    // its own old text must still be readable then.
    GrowString s(16);
    s.Assign("user preset");
    EXPECT_STREQ(s.Format(4000, "%s %d / %s", s.Get(), 2, s.Get()), "user preset 2 / user preset");
    EXPECT_STREQ(s.Format(5, "[%s]", s.Get()), "[user");
}
