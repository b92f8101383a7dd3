#include <gmock/gmock.h>

#include <set>

#include "BootTestSupport.h"
#include "boot/EncryptMgr.h"
#include "boot/EncryptStream.h"
#include "boot/SafePath.h"
#include "boot/WordLibrary.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Errors.h"

namespace boottest {
namespace fs = std::filesystem;

namespace {

class EncryptMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        EncryptMgr::Reset();
        Zemble::Application::SetStreamingAssetsPath(dir / "streaming");
        Zemble::Application::SetPersistentDataPath(dir / "persistent");
    }
    void TearDown() override {
        EncryptMgr::Reset();
        EncryptMgr::SetKeyText("");
        Zemble::Application::SetStreamingAssetsPath("");
        Zemble::Application::SetPersistentDataPath("");
    }
    void TurnOn(const std::string& key) {
        EncryptMgr::SetKeyText(key);
        EncryptMgr::InitEncryptKey();
    }
    TempDir dir;
};

TEST_F(EncryptMgrTest, WithTheEmptyKeyEveryOperationTakesItsOffBranch) {
    EncryptMgr::InitEncryptKey();
    EncryptMgr::SetIsEncryptPath(true);
    EXPECT_FALSE(EncryptMgr::IsEncryptAsset());
    for (const char* path : {"BundleCache", "/BundleCache/", "a//b", "LuaAssetBundle/LuaAssetBundle.lua", ""})
        EXPECT_EQ(EncryptMgr::GetEncryptPath(path), path);
    std::string file = dir / "streaming/plain.txt";
    WriteText(file, "hello");
    EXPECT_EQ(EncryptMgr::ReadEncryptFile(file), "");
    EXPECT_FALSE(EncryptMgr::DecryptAssetBundle(file, dir / "copy"));
    EXPECT_EQ(EncryptMgr::DecryptAgentAssets(file), "");
}

TEST_F(EncryptMgrTest, KeyTextParsing) {
    TurnOn("1, 2,255");
    EXPECT_EQ(EncryptMgr::Key(), (std::vector<uint8_t>{1, 2, 255}));
    EXPECT_TRUE(EncryptMgr::IsEncryptAsset());
    EncryptMgr::SetKeyText("1,256");
    EXPECT_THROW(EncryptMgr::InitEncryptKey(), Zemble::ArgumentOutOfRangeException);
    for (const char* bad : {"1,x", "1,,2", "-1", "1.5"}) {
        EncryptMgr::SetKeyText(bad);
        EXPECT_THROW(EncryptMgr::InitEncryptKey(), Zemble::Exception) << bad;
    }
    EXPECT_EQ(EncryptMgr::Key(), (std::vector<uint8_t>{1, 2, 255})); // a failed load changes nothing
}

TEST_F(EncryptMgrTest, DerivedPathNames) {
    TurnOn("1");
    const auto& words = WordLibrary::Words();
    // "abcd" XOR 1 = 60 63 62 65: s = 0x65 + 256 * 0x62 + 65536 * 0x62.
    std::string abcd = words[(0x65 + 256 * 0x62 + 65536 * 0x62) % WordLibrary::kWordCount];
    // The second group adds its own last two bytes but the part's third byte again.
    std::string abcdefgh = words[(0x65 + 256 * 0x62 + 65536 * 0x62 + 0x69 + 256 * 0x66 + 65536 * 0x62) % WordLibrary::kWordCount];
    struct Case {
        std::string path, derived;
    } cases[] = {
        {"ab", "ab_ab"},
        {"abc/d", "abc_abc/d_d"},
        {"abcd", abcd + "_abcd"},
        {"abcdefgh", abcdefgh + "_abcdefgh"},
        {"/abcd/", "/" + abcd + "_abcd"},
        {"x/abcd/y", "x_x/" + abcd + "_abcd/y_y"},
    };
    for (const auto& c : cases) EXPECT_EQ(EncryptMgr::GetEncryptPath(c.path), c.derived) << c.path;
    EXPECT_EQ(EncryptMgr::GetEncryptPath("ab"), "ab_ab"); // cached
    EncryptMgr::SetIsEncryptPath(false);
    EXPECT_EQ(EncryptMgr::GetEncryptPath("ab"), "ab");
}

TEST_F(EncryptMgrTest, APathWithADoubledSeparatorCollidesWithItsSingleForm) {
    TurnOn("7,9");
    LogCapture log;
    std::string single = EncryptMgr::GetEncryptPath("ab/cd");
    std::string doubled = EncryptMgr::GetEncryptPath("ab//cd");
    EXPECT_EQ(single, doubled);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[EncryptMgr]GetEncryptPath calc new path error! ab//cd " + single + " ab/cd"));
    // The first owner keeps the name: asking for it again logs nothing.
    log.Clear();
    EncryptMgr::GetEncryptPath("ab/cd");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EncryptMgrTest, ScramblingTwiceRestoresAndCopiesAreWholeOrAbsent) {
    TurnOn("13,200,7");
    auto plain = Pattern(5000);
    std::string source = dir / "streaming/AssetBundle/ui.bundle";
    {
        fs::create_directories(fs::path(source).parent_path());
        EncryptStream out(source, EncryptStream::FileMode::Create);
        out.key = EncryptMgr::Key();
        auto bytes = plain;
        out.Write(bytes, 0, static_cast<int>(bytes.size()));
    }
    ASSERT_NE(ReadBytes(source), plain);
    std::string copy = dir / "persistent/DecryptLuaCache/ui.bundle";
    EXPECT_TRUE(EncryptMgr::DecryptAssetBundle(source, copy));
    EXPECT_EQ(ReadBytes(copy), plain);
    EXPECT_FALSE(Exists(copy + ".tmp"));
    // An existing copy is trusted as it is.
    WriteText(copy, "kept");
    EXPECT_TRUE(EncryptMgr::DecryptAssetBundle(source, copy));
    EXPECT_EQ(ReadText(copy), "kept");
    // A copy that cannot be written leaves no target behind.
    std::string blocked = dir / "persistent/blocked";
    WriteText(blocked, "a file where a folder should be");
    EXPECT_THROW(EncryptMgr::DecryptAssetBundle(source, blocked + "/copy"), Zemble::IOException);
    EXPECT_FALSE(Exists(blocked + "/copy"));

    std::string text = dir / "streaming/config.txt";
    {
        EncryptStream out(text, EncryptStream::FileMode::Create);
        out.key = EncryptMgr::Key();
        std::vector<uint8_t> bytes{'h', 'e', 'l', 'l', 'o', ' ', 0xC3, 0xA9};
        out.Write(bytes, 0, static_cast<int>(bytes.size()));
    }
    EXPECT_EQ(EncryptMgr::ReadEncryptFile(text), "hello \xC3\xA9");
    EXPECT_EQ(EncryptMgr::ReadEncryptFile(dir / "streaming/none.txt"), "");
}

TEST_F(EncryptMgrTest, AgentAssetsAreCopiedBelowThePersistentFolderOnly) {
    TurnOn("5");
    std::string file = dir / "streaming/agent/a.bin";
    WriteText(file, "\x61\x62");
    std::string target = EncryptMgr::DecryptAgentAssets(file);
    EXPECT_EQ(target, dir / "persistent/AgentAssets/agent/a.bin");
    EXPECT_EQ(ReadText(target), "\x64\x67");
    WriteText(dir / "outside.bin", "x");
    EXPECT_EQ(EncryptMgr::DecryptAgentAssets(dir / "outside.bin"), "");
    EXPECT_EQ(EncryptMgr::DecryptAgentAssets(dir / "streaming/../outside.bin"), "");
    EXPECT_FALSE(Exists(dir / "persistent/outside.bin"));
}

TEST(EncryptStreamTest, ReadAndWriteXorTheWholeBufferFromItsStart) {
    TempDir dir;
    std::vector<uint8_t> key{0xFF, 0x01};
    std::vector<uint8_t> buffer{0x10, 0x20, 0x30, 0x40};
    {
        EncryptStream out(dir / "f", EncryptStream::FileMode::Create);
        out.key = key;
        out.Write(buffer, 2, 2); // only the range is written, the whole buffer is XORed
    }
    EXPECT_EQ(buffer, (std::vector<uint8_t>{0xEF, 0x21, 0xCF, 0x41}));
    EXPECT_EQ(ReadBytes(dir / "f"), (std::vector<uint8_t>{0xCF, 0x41}));
    EncryptStream in(dir / "f", EncryptStream::FileMode::Open);
    in.key = key;
    std::vector<uint8_t> back(2);
    EXPECT_EQ(in.Read(back, 0, 2), 2);
    EXPECT_EQ(back, (std::vector<uint8_t>{0x30, 0x40}));
    EXPECT_THROW(EncryptStream(dir / "missing", EncryptStream::FileMode::Open), Zemble::FileNotFoundException);
    EXPECT_THROW(in.Read(back, 1, 2), Zemble::ArgumentOutOfRangeException);
}

TEST(WordLibraryTest, DistinctWordsOfLettersAndUnderscores) {
    const auto& words = WordLibrary::Words();
    ASSERT_EQ(words.size(), static_cast<size_t>(WordLibrary::kWordCount));
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size());
    for (const auto& w : words) ASSERT_TRUE(!w.empty() && w.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string::npos) << w;
    EXPECT_EQ(WordLibrary::GetWord(-5), WordLibrary::GetWord(5));
    EXPECT_EQ(WordLibrary::GetWord(WordLibrary::kWordCount), words[0]);
    EXPECT_EQ(WordLibrary::GetWord(INT32_MIN), words[2147483648u % WordLibrary::kWordCount]);
}

TEST(SafePathTest, RelativePathsThatLeaveTheirFolderAreRefused) {
    struct Case {
        const char* path;
        bool inside;
    } cases[] = {
        {"LuaAssetBundle/lua/lib-abc", true}, {"a/..b/c", true}, {"a/b..", true},
        {"", false}, {"../x", false}, {"a/../../x", false}, {"a/..", false}, {"/etc/passwd", false},
        {"a\\..\\b", false}, {"C:/x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SafePath::IsRelativeInside(c.path), c.inside) << c.path;
    EXPECT_TRUE(SafePath::IsInsideFolder("/p/q/x", "/p/q"));
    EXPECT_FALSE(SafePath::IsInsideFolder("/p/qx", "/p/q"));
    EXPECT_FALSE(SafePath::IsInsideFolder("/p/q/", "/p/q"));
    EXPECT_FALSE(SafePath::IsInsideFolder("/p/q/../r", "/p/q"));
}

} // namespace
} // namespace boottest
