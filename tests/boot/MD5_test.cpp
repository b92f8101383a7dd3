#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "boot/BootTestSupport.h"
#include "boot/MD5.h"
#include "boot/MD52.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/assets/Hash128.h"

using boottest::TempDir;
using boottest::WriteText;
namespace fs = std::filesystem;

namespace {

// The reduction read back from the hex text: its first four bytes, lowest first.
std::uint32_t FromHex(const std::string& hex) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | std::uint32_t(std::stoul(hex.substr(std::size_t(i) * 2, 2), nullptr, 16));
    return value;
}

} // namespace

TEST(MD5Test, KnownVectors) {
    // RFC 1321's test suite.
    const std::pair<std::string, std::string> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"名字", ""},
    };
    for (const auto& [text, hex] : vectors) {
        SCOPED_TRACE(text);
        std::string digest = MD52::GetMD5(text);
        ASSERT_EQ(digest.size(), 32u);
        EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
        if (!hex.empty()) {
            EXPECT_EQ(digest, hex);
        }
        EXPECT_EQ(MD5::GetMD5FromString(text), FromHex(digest));
    }
    EXPECT_EQ(MD5::GetMD5FromString("abc"), 2555380112u);
}

TEST(MD5Test, FileDigestMatchesTheTextAndNeedsOnlyReadAccess) {
    TempDir dir;
    const std::string text = "The quick brown fox jumps over the lazy dog 名字";
    WriteText(dir / "fox.txt", text);
    EXPECT_EQ(MD5::GetMD5FromFile(dir / "fox.txt"), MD5::GetMD5FromString(text));

    fs::permissions(dir / "fox.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(MD5::GetMD5FromFile(dir / "fox.txt"), MD5::GetMD5FromString(text));

    // A running program cannot be opened for writing by anyone, not even by root.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    auto expected = Zemble::Hash128::ComputeFile(self);
    ASSERT_TRUE(expected);
    EXPECT_EQ(MD5::GetMD5FromFile(self), expected->Word(0));

    for (const std::string& bad : {dir / "missing.txt", dir.path()}) {
        SCOPED_TRACE(bad);
        try {
            MD5::GetMD5FromFile(bad);
            ADD_FAILURE() << "no error";
        } catch (const Zemble::IOException& e) {
            EXPECT_EQ(std::string(e.what()).rfind("GetMD5FromFile fail:", 0), 0u) << e.what();
        }
    }
}
