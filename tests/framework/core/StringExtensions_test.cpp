#include <gtest/gtest.h>

#include "framework/core/StringExtensions.h"

using Takrel::StringExtensions;

TEST(StringExtensions, ToLiteralEscapesControlAndQuoteCharacters) {
    EXPECT_EQ(StringExtensions::ToLiteral("a\tb\"c"), "a\\tb\\\"c");
    EXPECT_EQ(StringExtensions::ToLiteral(std::string("\0\a\b\t\n\v\f\r\"'\\", 11)),
              "\\0\\a\\b\\t\\n\\v\\f\\r\\\"\\'\\\\");
    EXPECT_EQ(StringExtensions::ToLiteral("plain 文字 \x1b"), "plain 文字 \x1b");  // other controls stay
    EXPECT_EQ(StringExtensions::ToLiteral(""), "");
}
