#include <gtest/gtest.h>

#include <climits>

#include "framework/core/StringBuilderExtensions.h"
#include "platform/engine/base/Debug.h"

using Takrel::StringBuilderExtensions;

namespace {

struct UnsignedCase {
    std::uint32_t value;
    int pad;
    char padChar;
    std::uint32_t base;
    const char* expected;
};

TEST(StringBuilderExtensions, UnsignedInEveryBase) {
    const UnsignedCase cases[] = {
        {0, 0, '0', 10, "0"},          {255, 0, '0', 16, "FF"},        {255, 0, '0', 2, "11111111"},
        {255, 0, '0', 8, "377"},       {35, 0, '0', 3, "1022"},        {4294967295u, 0, '0', 16, "FFFFFFFF"},
        {4294967295u, 0, '0', 10, "4294967295"}, {4294967295u, 0, '0', 2, "11111111111111111111111111111111"},
        {123, 6, ' ', 10, "   123"},   {123, 2, '0', 10, "123"},       {0, 4, '0', 16, "0000"},
        {10, 3, '*', 11, "**A"},       {15, 0, '0', 16, "F"},          {16, 0, '0', 16, "10"},
    };
    for (const auto& c : cases) {
        std::string sb = "x";
        StringBuilderExtensions::Concat(sb, c.value, c.pad, c.padChar, c.base);
        EXPECT_EQ(sb, std::string("x") + c.expected) << c.value << " base " << c.base;
    }
    // Every base from 2 to 16 writes its own radix as "10".
    for (std::uint32_t base = 2; base <= 16; ++base) {
        std::string sb;
        StringBuilderExtensions::Concat(sb, base, 0, '0', base);
        EXPECT_EQ(sb, "10") << base;
    }
}

TEST(StringBuilderExtensions, SignedKeepsTheSignOutsideThePadding) {
    struct Case {
        std::int32_t value;
        int pad;
        std::uint32_t base;
        const char* expected;
    } cases[] = {
        {-42, 5, 10, "-00042"}, {42, 5, 10, "00042"}, {-1, 0, 10, "-1"}, {-255, 0, 16, "-FF"},
        {INT_MIN, 0, 10, "-2147483648"}, {INT_MIN, 0, 16, "-80000000"}, {INT_MAX, 0, 10, "2147483647"}, {0, 0, 10, "0"},
    };
    for (const auto& c : cases) {
        std::string sb;
        StringBuilderExtensions::Concat(sb, c.value, c.pad, '0', c.base);
        EXPECT_EQ(sb, c.expected) << c.value;
    }
    std::string sb;
    StringBuilderExtensions::Concat(sb, -7);
    StringBuilderExtensions::Concat(sb, 7u, 3);
    EXPECT_EQ(sb, "-7007");
}

TEST(StringBuilderExtensions, FloatDecimals) {
    struct Case {
        float value;
        std::uint32_t places;
        int pad;
        const char* expected;
    } cases[] = {
        {1.05f, 2, 0, "1.05"},     {-0.25f, 2, 0, "-0.25"},  {3.14159f, 5, 0, "3.14159"}, {2.5f, 0, 0, "3"},
        {-2.5f, 0, 0, "-3"},       {-0.4f, 0, 0, "0"},       {0.5f, 0, 0, "1"},           {12.0f, 1, 4, "0012.0"},
        {0.001f, 3, 0, "0.001"},   {0.1f, 1, 0, "0.1"},      {-3.5f, 1, 3, "-003.5"},     {1.999999f, 2, 0, "2.00"},
        {-9.9999f, 2, 0, "-10.00"}, {100.0f, 2, 0, "100.00"}, {0.0f, 2, 0, "0.00"},
    };
    for (const auto& c : cases) {
        std::string sb;
        StringBuilderExtensions::Concat(sb, c.value, c.places, c.pad, '0');
        EXPECT_EQ(sb, c.expected) << c.value << " with " << c.places;
    }
    std::string sb;
    StringBuilderExtensions::Concat(sb, 0.5f);  // five places by default
    EXPECT_EQ(sb, "0.50000");
}

TEST(StringBuilderExtensions, NonFiniteFloatsAndHugeValuesStaySafe) {
    std::string sb;
    StringBuilderExtensions::Concat(sb, std::numeric_limits<float>::quiet_NaN(), 2u);
    sb += '|';
    StringBuilderExtensions::Concat(sb, -std::numeric_limits<float>::infinity(), 2u);
    sb += '|';
    StringBuilderExtensions::Concat(sb, 3.0e9f, 0u);
    sb += '|';
    StringBuilderExtensions::Concat(sb, 1.5f, 20u);
    EXPECT_EQ(sb, "NaN|-Infinity|3000000000|1.50000000000000000000");
}

TEST(StringBuilderExtensions, OutOfBoundsArgumentsAssertAndAppendNothing) {
    Zemble::Debug::SetConsoleEnabled(false);
    int asserts = 0;
    int handle = Zemble::Debug::AddListener([&](Zemble::LogType type, const std::string&, const std::string&) {
        if (type == Zemble::LogType::Assert) ++asserts;
    });
    std::string sb = "keep";
    StringBuilderExtensions::Concat(sb, 5u, 0, '0', 1u);
    StringBuilderExtensions::Concat(sb, 5u, 0, '0', 17u);
    StringBuilderExtensions::Concat(sb, -5, -1);
    StringBuilderExtensions::Concat(sb, 1.5f, 2u, -3);
    Zemble::Debug::RemoveListener(handle);
    Zemble::Debug::SetConsoleEnabled(true);
    EXPECT_EQ(sb, "keep");
    EXPECT_EQ(asserts, 4);
}

} // namespace
