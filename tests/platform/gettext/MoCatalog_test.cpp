/*
 * Checks the reader of gettext's binary message catalogs and the evaluator of their plural rules.
 * Catalog bytes come from prepared files in both byte orders or are built in memory with Put32,
 * then go through MoCatalog::Parse, and look-ups run on the result. A plural look-up evaluates the
 * catalog's rule for a number and uses the answer as an index into the translated forms. Malformed
 * catalogs and rules have to fail in Parse with a FormatException.
 */
#include "platform/gettext/MoCatalog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "support/TestFiles.h"

namespace {

using Zemble::Gettext::MoCatalog;
using Zemble::Gettext::PluralExpression;

std::vector<uint8_t> ReadMo(const std::string& name) {
    const std::string path = std::string(HOST_BINARY_DIR) + "/fixtures/gettext/" + name;
    // EXPECT is used because ASSERT needs a function that returns void. A missing file is reported
    // by name and the read is still tried.
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name;
    return testsupport::ReadBytes(path);
}

class MoCatalogOrders : public ::testing::TestWithParam<const char*> {};

TEST_P(MoCatalogOrders, PlainContextAndThreeFormLookUps) {
    MoCatalog catalog = MoCatalog::Parse(ReadMo(std::string("fruit-") + GetParam() + ".mo"));
    EXPECT_EQ(catalog.PluralCount(), 3);
    EXPECT_EQ(catalog.GetString("apple"), "яблоко");
    EXPECT_EQ(catalog.GetString("pear"), "pear");
    // A context keeps its own translation apart from the plain message of the same text.
    EXPECT_EQ(catalog.GetParticularString("menu", "Open"), "Открыть");
    EXPECT_EQ(catalog.GetString("Open"), "Открой");
    // An unknown context gives back the source text and not the translation of the plain message.
    EXPECT_EQ(catalog.GetParticularString("other", "Open"), "Open");
    // An empty context is still a context, so it doesn't find the plain message either.
    EXPECT_EQ(catalog.GetParticularString("", "Open"), "Open");

    struct Case { int64_t n; const char* file; const char* coin; };
    // The numbers reach all three forms: 1 and 21 share one, 2 takes another, and 5 and 11 the
    // third. 11 ends in 1 but must not be treated like 21.
    for (const Case& c : {Case{1, "файл", "монета"}, Case{2, "файла", "монеты"}, Case{5, "файлов", "монет"},
                          Case{21, "файл", "монета"}, Case{11, "файлов", "монет"}}) {
        EXPECT_EQ(catalog.GetPluralString("file", "files", c.n), c.file) << c.n;
        EXPECT_EQ(catalog.GetParticularPluralString("shop", "coin", "coins", c.n), c.coin) << c.n;
    }
    // Untranslated plurals fall back to the source forms by n == 1.
    EXPECT_EQ(catalog.GetPluralString("day", "days", 1), "day");
    EXPECT_EQ(catalog.GetPluralString("day", "days", 5), "days");
    EXPECT_EQ(catalog.GetParticularPluralString("shop", "file", "files", 1), "file");
}

INSTANTIATE_TEST_SUITE_P(BothByteOrders, MoCatalogOrders, ::testing::Values("little", "big"));

TEST(MoCatalog, WithoutPluralHeaderTheTwoFormRuleApplies) {
    MoCatalog catalog = MoCatalog::Parse(ReadMo("two-big.mo"));
    EXPECT_EQ(catalog.PluralCount(), 2);
    EXPECT_EQ(catalog.GetPluralString("file", "files", 1), "Datei");
    EXPECT_EQ(catalog.GetPluralString("file", "files", 0), "Dateien");
    EXPECT_EQ(catalog.GetPluralString("file", "files", 7), "Dateien");
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    // Grows the buffer with zeros when needed and otherwise overwrites in place, which is how the
    // malformed cases alter one field. Bytes go lowest first whatever the host's order.
    if (bytes.size() < at + 4) bytes.resize(at + 4);
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// One message "a" -> "b": header, two tables and the strings, little-endian.
std::vector<uint8_t> TinyMo() {
    std::vector<uint8_t> b;
    Put32(b, 0, 0x950412de);
    Put32(b, 4, 0);
    Put32(b, 8, 1);
    // The table of originals starts at 28, right after the header, and the table of translations
    // at 36. Each entry is a length and an offset, so "a" lies at 44, "b" at 46, and the file is
    // 48 bytes long.
    Put32(b, 12, 28);
    Put32(b, 16, 36);
    Put32(b, 20, 0);
    Put32(b, 24, 0);
    Put32(b, 28, 1);
    Put32(b, 32, 44);
    Put32(b, 36, 1);
    Put32(b, 40, 46);
    b.insert(b.end(), {'a', 0, 'b', 0});
    return b;
}

TEST(MoCatalog, MalformedCatalogsAreParseErrorsNeverReadsOutside) {
    // The unchanged catalog must parse, so each failure below comes from the one field its case
    // alters.
    ASSERT_EQ(MoCatalog::Parse(TinyMo()).GetString("a"), "b");
    struct Case { const char* name; std::vector<uint8_t> bytes; };
    std::vector<Case> cases;
    {
        auto b = TinyMo();
        b.resize(20);
        cases.push_back({"truncated header", b});
    }
    {
        auto b = TinyMo();
        Put32(b, 0, 0x12345678);
        cases.push_back({"bad magic", b});
    }
    {
        auto b = TinyMo();
        Put32(b, 40, 4000);
        cases.push_back({"string offset past the end", b});
    }
    {
        auto b = TinyMo();
        // Adding the 8 bytes of one table entry wraps to 0 in 32 bits, so a bounds check done in
        // that width would let it through.
        Put32(b, 16, 0xfffffff8u);
        cases.push_back({"table offset past the end", b});
    }
    {
        auto b = TinyMo();
        // At 8 bytes an entry this count makes a table of 2^32 bytes, which is 0 in 32-bit
        // arithmetic.
        Put32(b, 8, 0x20000000u);
        cases.push_back({"count past the end", b});
    }
    {
        auto b = TinyMo();
        b.back() = 'x';
        cases.push_back({"missing NUL", b});
    }
    {
        auto b = TinyMo();
        // The length plus its closing NUL wraps to 0 in 32 bits.
        Put32(b, 36, 0xffffffffu);
        cases.push_back({"length wraps", b});
    }
    {
        auto b = TinyMo();
        // The major revision is held in the upper 16 bits, so this value means major revision 2.
        Put32(b, 4, 0x00020000u);
        cases.push_back({"unknown revision", b});
    }
    for (const Case& c : cases)
        EXPECT_THROW(MoCatalog::Parse(c.bytes), Zemble::FormatException) << c.name;
}

TEST(PluralExpression, RulesEvaluateLikeC) {
    struct Case { const char* rule; uint64_t n; uint64_t want; };
    // Operators follow C's precedence: for n = 4, "!(n<=3) + 2*3 - 1" is 1 + 6 - 1 = 6. Unlike in
    // C, division or remainder by zero is defined here and gives 0.
    for (const Case& c : {Case{"n != 1", 1, 0}, Case{"n != 1", 0, 1}, Case{"n>1", 2, 1}, Case{"0", 9, 0},
                          Case{"n==1 ? 0 : n==2 ? 1 : 2", 2, 1}, Case{"n==1 ? 0 : n==2 ? 1 : 2", 7, 2},
                          Case{"(n%10==1 && n%100!=11) ? 0 : 1", 111, 1}, Case{"!(n<=3) + 2*3 - 1", 4, 6},
                          Case{"n / 0", 5, 0}, Case{"n % (n - n)", 5, 0}, Case{"n >= 2 || n < 1", 0, 1},
                          Case{"n", 300, 300}, Case{"n", 5000, 5000}, Case{"n%7", 2001, 6}, Case{"n%7", 1000, 6},
                          Case{"n != 1", 100000, 1}})
        EXPECT_EQ(PluralExpression::Parse(c.rule).Evaluate(c.n), c.want) << c.rule << " n=" << c.n;
    EXPECT_EQ(PluralExpression().Evaluate(1), 0u);
}

TEST(PluralExpression, BadAndTooDeepRulesAreRejected) {
    std::string nested(200, '(');
    nested += "n" + std::string(200, ')');
    std::string chain = "n";
    // A flat chain without parentheses must be rejected too, so the limit covers more than nested
    // brackets.
    for (int i = 0; i < 200; ++i) chain += "+n";
    for (const std::string& rule : {std::string("n +"), std::string("(n"), std::string("n ? 1"), std::string("x"),
                                    std::string("n 1"), std::string("99999999999999999999999"), nested, chain})
        EXPECT_THROW(PluralExpression::Parse(rule), Zemble::FormatException) << rule.substr(0, 20);
}

TEST(MoCatalog, AFormIndexPastTheFormsGivesFormZero) {
    // nplurals=2 but the rule answers 5 for n = 5.
    std::string header = "Plural-Forms: nplurals=2; plural=n;\n";
    std::string forms = std::string("one") + '\0' + "two";
    std::vector<uint8_t> m;
    Put32(m, 0, 0x950412de);
    Put32(m, 4, 0);
    Put32(m, 8, 2);
    Put32(m, 12, 28);
    Put32(m, 16, 44);
    Put32(m, 20, 0);
    Put32(m, 24, 0);
    // Two entries of 8 bytes make each table 16 bytes long: originals at 28, translations at 44,
    // strings from 60.
    size_t strings = 60;
    std::vector<uint8_t> blob;
    auto add = [&](const std::string& s) {
        size_t at = strings + blob.size();
        blob.insert(blob.end(), s.begin(), s.end());
        blob.push_back(0);
        return at;
    };
    // Declarators are evaluated from left to right, so the strings are laid out in this order.
    // Each offset is where its string starts in the finished file: 60, then 61, then 66.
    size_t o0 = add(""), o1 = add(std::string("a") + '\0' + "as"), t0 = add(header), t1 = add(forms);
    Put32(m, 28, 0);
    Put32(m, 32, static_cast<uint32_t>(o0));
    // Four bytes: 'a', the NUL between singular and plural, and "as". The closing NUL is not
    // counted.
    Put32(m, 36, 4);
    Put32(m, 40, static_cast<uint32_t>(o1));
    Put32(m, 44, static_cast<uint32_t>(header.size()));
    Put32(m, 48, static_cast<uint32_t>(t0));
    Put32(m, 52, static_cast<uint32_t>(forms.size()));
    Put32(m, 56, static_cast<uint32_t>(t1));
    m.insert(m.end(), blob.begin(), blob.end());
    MoCatalog catalog = MoCatalog::Parse(m);
    // The rule returns n itself: 1 selects the second form, 0 the first, and 5 lies past the two
    // forms and falls back to the first.
    EXPECT_EQ(catalog.GetPluralString("a", "as", 1), "two");
    EXPECT_EQ(catalog.GetPluralString("a", "as", 5), "one");
    EXPECT_EQ(catalog.GetPluralString("a", "as", 0), "one");
}

} // namespace
