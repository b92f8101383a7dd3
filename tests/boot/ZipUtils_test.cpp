#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <fstream>
#include <filesystem>
#include <set>
#include <string>

#include "boot/BootTestSupport.h"
#include "boot/ZipUtils.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/assets/ZipReader.h"
#include "platform/engine/assets/ZipWriter.h"

using boottest::Exists;
using boottest::ReadText;
using boottest::TempDir;
using boottest::WriteText;

namespace {

std::set<std::string> EntryNames(const std::string& archive) {
    std::string error;
    auto reader = Zemble::ZipReader::OpenFile(archive, error);
    EXPECT_TRUE(reader) << error;
    if (!reader) return {};
    return {reader->EntryNames().begin(), reader->EntryNames().end()};
}

bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

int Shell(const std::string& command) { return std::system(("export LC_ALL=C.UTF-8; " + command + " > /dev/null 2>&1").c_str()); }

std::string Quote(const std::string& s) { return "'" + s + "'"; }

class ZipUtilsTest : public ::testing::Test {
protected:
    ZipUtilsTest() {
        ZipUtils::SetArchivePassword("qj");
        std::filesystem::create_directories(dir / "out");
        std::filesystem::create_directories(dir / "target");
    }
    ~ZipUtilsTest() override { ZipUtils::SetArchivePassword("qj"); }
    TempDir dir;
};

} // namespace

TEST_F(ZipUtilsTest, ZipFileNamesTheArchiveAfterTheFile) {
    struct Case {
        const char* name;
        std::string file;
        std::string zipName;
        std::string archive;
        std::string entry;
    };
    const Case cases[] = {
        {"last extension dropped", "a/b/data.bytes", "", "out/data.zip", "data.bytes"},
        {"only the last extension", "a/lua.bundle.bytes", "", "out/lua.bundle.zip", "lua.bundle.bytes"},
        {"no extension keeps the name", "a/README", "", "out/README.zip", "README"},
        {"name given", "a/README", "docs", "out/docs.zip", "README"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(dir / c.file, "content of " + c.file);
        bool done = false;
        // Backslashes in the paths are taken as folder separators.
        std::string source = dir / c.file;
        std::replace(source.begin() + long(dir.path().size()), source.end(), '/', '\\');
        ZipUtils::ZipFile(source, dir / "out", c.zipName, [&] { done = true; });
        EXPECT_TRUE(done);
        ASSERT_TRUE(Exists(dir / c.archive));
        EXPECT_EQ(EntryNames(dir / c.archive), std::set<std::string>{c.entry});
        std::string error;
        std::vector<std::uint8_t> data;
        auto reader = Zemble::ZipReader::OpenFile(dir / c.archive, error);
        ASSERT_TRUE(reader && reader->Read(c.entry, data, error)) << error;
        EXPECT_EQ(std::string(data.begin(), data.end()), "content of " + c.file);
        for (const auto& entry : std::filesystem::directory_iterator(dir / "out"))
            EXPECT_EQ(entry.path().extension(), ".zip") << "left behind: " << entry.path();
    }
}

TEST_F(ZipUtilsTest, MissingInputsFailBeforeAnyArchiveIsMade) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    WriteText(dir / "in/x.txt", "x");
    const Case cases[] = {
        {"ZipFile of a missing file", [&] { ZipUtils::ZipFile(dir / "nope.txt", dir / "out"); },
         "指定要压缩的文件: " + (dir / "nope.txt") + " 不存在!"},
        {"ZipDirectory of a missing folder", [&] { ZipUtils::ZipDirectory(dir / "nope", dir / "out"); },
         "指定的目录: " + (dir / "nope") + " 不存在!"},
        {"UnZip into a missing folder", [&] { ZipUtils::UnZip(dir / "in.zip", dir / "nope"); },
         "指定的目录: " + (dir / "nope") + " 不存在!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const Zemble::FileNotFoundException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_TRUE(std::filesystem::is_empty(dir / "out"));
        EXPECT_FALSE(Exists(dir / "nope"));
    }
    EXPECT_THROW(ZipUtils::UnZip(dir / "none.zip", dir / "target"), Zemble::FileNotFoundException);
}

TEST_F(ZipUtilsTest, FailedZipLeavesNoPartialArchive) {
    WriteText(dir / "in/x.txt", "x");
    WriteText(dir / "out/x.zip", "an earlier archive");
    bool done = false;
    // A bad level, a missing output folder, an unreadable file in the tree.
    EXPECT_THROW(ZipUtils::ZipFile(dir / "in/x.txt", dir / "out", "", [&] { done = true; }, 12), Zemble::ArgumentException);
    EXPECT_THROW(ZipUtils::ZipFile(dir / "in/x.txt", dir / "no/such", "", [&] { done = true; }), Zemble::IOException);
    std::filesystem::create_directories(dir / "in/locked");
    std::filesystem::create_symlink(dir / "gone", dir / "in/locked/dangling");  // cannot be read
    EXPECT_THROW(ZipUtils::ZipDirectory(dir / "in", dir / "out", "x", [&] { done = true; }), Zemble::IOException);
    EXPECT_FALSE(done);
    EXPECT_EQ(ReadText(dir / "out/x.zip"), "an earlier archive");
    for (const auto& entry : std::filesystem::directory_iterator(dir / "out"))
        EXPECT_EQ(entry.path().filename(), "x.zip") << "left behind: " << entry.path();
}

TEST_F(ZipUtilsTest, ZipDirectoryNamesEntriesByTheirPathBelowTheFolder) {
    WriteText(dir / "tree/x.txt", "x");
    WriteText(dir / "tree/sub/y.txt", "y");
    WriteText(dir / "tree/sub/deeper/名字.txt", "z");
    std::filesystem::create_directories(dir / "tree/empty");
    bool done = false;
    ZipUtils::ZipDirectory(dir / "tree", dir / "out", "", [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(EntryNames(dir / "out/tree.zip"), (std::set<std::string>{"x.txt", "sub/y.txt", "sub/deeper/名字.txt"}));

    // An archive written into the folder it packs does not pack itself.
    ZipUtils::ZipDirectory(dir / "tree", dir / "tree", "self");
    ZipUtils::ZipDirectory(dir / "tree", dir / "tree", "self");
    EXPECT_EQ(EntryNames(dir / "tree/self.zip"), (std::set<std::string>{"x.txt", "sub/y.txt", "sub/deeper/名字.txt"}));
}

TEST_F(ZipUtilsTest, RoundTripWithAndWithoutPassword) {
    WriteText(dir / "tree/a.txt", std::string(100000, 'a') + "end");
    WriteText(dir / "tree/sub/b.bin", "bee");
    WriteText(dir / "tree/empty.txt", "");
    for (bool encrypt : {false, true}) {
        SCOPED_TRACE(encrypt ? "encrypted" : "plain");
        std::string name = encrypt ? "locked" : "open";
        ZipUtils::ZipDirectory(dir / "tree", dir / "out", name, {}, encrypt);
        std::string target = dir / ("unpacked-" + name);
        std::filesystem::create_directories(target);
        if (encrypt) {
            EXPECT_THROW(ZipUtils::UnZip(dir / ("out/" + name + ".zip"), target), Zemble::IOException) << "no password";
            EXPECT_THROW(ZipUtils::UnZip(dir / ("out/" + name + ".zip"), target, {}, "wrong"), Zemble::IOException);
            EXPECT_FALSE(Exists(target + "/a.txt")) << "a bad entry leaves no broken file";
        }
        bool done = false;
        ZipUtils::UnZip(dir / ("out/" + name + ".zip"), target, [&] { done = true; }, encrypt ? "qj" : "");
        EXPECT_TRUE(done);
        EXPECT_EQ(ReadText(target + "/a.txt"), std::string(100000, 'a') + "end");
        EXPECT_EQ(ReadText(target + "/sub/b.bin"), "bee");
        EXPECT_TRUE(Exists(target + "/empty.txt"));
        EXPECT_EQ(ReadText(target + "/empty.txt"), "");
    }
    // ZipFile with a password and a tiny copy buffer, under a changed password setting.
    ZipUtils::SetArchivePassword("secret");
    for (int level : {0, 9}) {
        SCOPED_TRACE(level);
        std::string single = dir / ("single" + std::to_string(level));
        ZipUtils::ZipFile(dir / "tree/a.txt", dir / "out", "single", {}, level, 7, true);
        std::filesystem::create_directories(single);
        EXPECT_THROW(ZipUtils::UnZip(dir / "out/single.zip", single, {}, "qj"), Zemble::IOException);
        ZipUtils::UnZip(dir / "out/single.zip", single, {}, "secret");
        EXPECT_EQ(ReadText(single + "/a.txt"), std::string(100000, 'a') + "end");
    }
}

TEST_F(ZipUtilsTest, UnZipOverwriteKeepsOrReplacesExistingFiles) {
    WriteText(dir / "tree/keep.txt", "new keep");
    WriteText(dir / "tree/sub/fresh.txt", "fresh");
    ZipUtils::ZipDirectory(dir / "tree", dir / "out", "a");
    WriteText(dir / "target/keep.txt", "old keep");
    ZipUtils::UnZip(dir / "out/a.zip", dir / "target", {}, "", false);
    EXPECT_EQ(ReadText(dir / "target/keep.txt"), "old keep");
    EXPECT_EQ(ReadText(dir / "target/sub/fresh.txt"), "fresh");
    ZipUtils::UnZip(dir / "out/a.zip", dir / "target");
    EXPECT_EQ(ReadText(dir / "target/keep.txt"), "new keep");
}

TEST_F(ZipUtilsTest, UnZipRefusesEntriesThatLeaveTheTarget) {
    const char* names[] = {"../x.txt", "sub/../../x.txt", "/tmp/abs-x.txt", "..\\x.txt", "link/x.txt", "C:/x.txt", "a:b.txt"};
    std::filesystem::create_directories(dir / "target/inner");
    std::filesystem::create_symlink(dir / "outside", dir / "target/inner/link");
    std::filesystem::create_directories(dir / "outside");
    for (const char* evil : names) {
        SCOPED_TRACE(evil);
        Zemble::ZipWriter writer;
        std::string error;
        std::string archive = dir / "evil.zip";
        ASSERT_TRUE(writer.Open(archive, error));
        std::string benign = "fine.txt";
        std::vector<std::uint8_t> bytes{'b'};
        ASSERT_TRUE(writer.Add(benign, bytes, 6, error));
        ASSERT_TRUE(writer.Add(evil, bytes, 6, error));
        ASSERT_TRUE(writer.Close(error));
        bool done = false;
        EXPECT_THROW(ZipUtils::UnZip(archive, dir / "target/inner", [&] { done = true; }), Zemble::IOException);
        EXPECT_FALSE(done);
        EXPECT_FALSE(Exists(dir / "target/inner/fine.txt")) << "nothing is written";
        EXPECT_FALSE(Exists(dir / "target/x.txt"));
        EXPECT_FALSE(Exists(dir / "outside/x.txt"));
        EXPECT_FALSE(Exists("/tmp/abs-x.txt"));
    }
    // A name that only looks like it climbs stays inside.
    Zemble::ZipWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir / "ok.zip", error));
    std::vector<std::uint8_t> bytes{'k'};
    ASSERT_TRUE(writer.Add("a/../b..c/..d.txt", bytes, 6, error));
    ASSERT_TRUE(writer.Add("dir/", {}, 0, error));
    ASSERT_TRUE(writer.Close(error));
    ZipUtils::UnZip(dir / "ok.zip", dir / "target");
    EXPECT_EQ(ReadText(dir / "target/b..c/..d.txt"), "k");
    EXPECT_FALSE(Exists(dir / "target/a"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "target/dir"));
}

TEST_F(ZipUtilsTest, UnZipRefusesANameWithAZeroByte) {
    // Written with a marker byte, which is then turned into zero in both headers.
    Zemble::ZipWriter writer;
    std::string error;
    const std::string archive = dir / "zero.zip";
    ASSERT_TRUE(writer.Open(archive, error));
    std::vector<std::uint8_t> bytes{'z'};
    ASSERT_TRUE(writer.Add("a.txt", bytes, 6, error));
    ASSERT_TRUE(writer.Add("a.txt\x01/b.txt", bytes, 6, error));
    ASSERT_TRUE(writer.Close(error));
    std::string data = ReadText(archive);
    int marked = 0;
    for (std::size_t at = data.find("a.txt\x01"); at != std::string::npos; at = data.find("a.txt\x01", at + 1), ++marked)
        data[at + 5] = '\0';
    ASSERT_EQ(marked, 2);
    WriteText(archive, data);
    std::filesystem::create_directories(dir / "target");
    EXPECT_THROW(ZipUtils::UnZip(archive, dir / "target"), Zemble::IOException);
    EXPECT_FALSE(Exists(dir / "target/a.txt")) << "nothing is written";
}

TEST_F(ZipUtilsTest, DamagedArchiveRaises) {
    WriteText(dir / "junk.zip", "this is not a zip archive at all");
    EXPECT_THROW(ZipUtils::UnZip(dir / "junk.zip", dir / "target"), Zemble::IOException);
}

// Archives of ours read by Info-ZIP, and Info-ZIP's read by ours.
TEST_F(ZipUtilsTest, InfoZipReadsOursAndWeReadInfoZips) {
    if (!HaveTool("zip") || !HaveTool("unzip")) GTEST_SKIP() << "Info-ZIP zip and unzip are not installed";
    WriteText(dir / "tree/a.txt", std::string(50000, 'q') + "a");
    WriteText(dir / "tree/sub/名字.txt", "utf-8 name");
    for (bool encrypt : {false, true}) {
        SCOPED_TRACE(encrypt ? "encrypted" : "plain");
        std::string archive = dir / (encrypt ? "out/e.zip" : "out/p.zip");
        ZipUtils::ZipDirectory(dir / "tree", dir / "out", encrypt ? "e" : "p", {}, encrypt);
        EXPECT_EQ(Shell(std::string(encrypt ? "unzip -tq -P qj " : "zip -T ") + Quote(archive)), 0);
        if (encrypt) {
            EXPECT_NE(Shell("unzip -tq -P wrong " + Quote(archive)), 0);
        }
        std::string target = dir / (encrypt ? "x-e" : "x-p");
        ASSERT_EQ(Shell("unzip -q " + std::string(encrypt ? "-P qj " : "") + Quote(archive) + " -d " + Quote(target)), 0);
        EXPECT_EQ(ReadText(target + "/a.txt"), std::string(50000, 'q') + "a");
        EXPECT_EQ(ReadText(target + "/sub/名字.txt"), "utf-8 name");
    }
    ZipUtils::ZipFile(dir / "tree/a.txt", dir / "out", "single", {}, 0, 2048, true);
    EXPECT_EQ(Shell("unzip -tq -P qj " + Quote(dir / "out/single.zip")), 0);

    for (bool encrypt : {false, true}) {
        SCOPED_TRACE(encrypt ? "Info-ZIP encrypted" : "Info-ZIP plain");
        std::string archive = dir / (encrypt ? "info-e.zip" : "info-p.zip");
        ASSERT_EQ(Shell("cd " + Quote(dir / "tree") + " && zip -qr " + std::string(encrypt ? "-P pw " : "") + Quote(archive) + " ."),
                  0);
        EXPECT_EQ(Shell(std::string(encrypt ? "unzip -tq -P pw " : "zip -T ") + Quote(archive)), 0);
        std::string target = dir / (encrypt ? "y-e" : "y-p");
        std::filesystem::create_directories(target);
        ZipUtils::UnZip(archive, target, {}, encrypt ? "pw" : "");
        EXPECT_EQ(ReadText(target + "/a.txt"), std::string(50000, 'q') + "a");
        EXPECT_EQ(ReadText(target + "/sub/名字.txt"), "utf-8 name");
    }
}

namespace {
// An archive whose one entry (8 MiB of zeros, deflated to a few KiB) declares only `declared`
// bytes: what a zip bomb looks like to a reader that trusts the stream instead of the directory.
void WriteBomb(const std::string& path, std::uint32_t declared) {
    std::vector<std::uint8_t> zeros(8u << 20, 0);
    Zemble::ZipWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, error)) << error;
    ASSERT_TRUE(writer.Add("bomb.bin", zeros, 9, error)) << error;
    ASSERT_TRUE(writer.Close(error)) << error;
    auto bytes = boottest::ReadBytes(path);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const std::uint16_t flags = static_cast<std::uint16_t>(bytes[6] | (bytes[7] << 8));
    if (!(flags & 8)) put32(22, declared);  // the local header, unless sizes follow the data
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == 0x50 && bytes[i + 1] == 0x4b && bytes[i + 2] == 0x01 && bytes[i + 3] == 0x02) put32(i + 24, declared);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
} // namespace

// Inflating stops as soon as the output passes the declared size: nothing like 8 MiB reaches
// the disk or memory.
TEST_F(ZipUtilsTest, AnEntryInflatingPastItsDeclaredSizeStopsThere) {
    const std::string bomb = dir / "bomb.zip";
    WriteBomb(bomb, 1024);
    ZipUtils::SetArchivePassword("");
    // Files of this process may not grow past 1 MiB meanwhile: a reader that writes until the
    // stream ends fails to write, one that stops at the declared size fails its check.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1u << 20;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        ZipUtils::UnZip(bomb, dir / "target");
    } catch (const Zemble::IOException& e) {
        message = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(message.find("fails its check"), std::string::npos) << message;
    EXPECT_FALSE(Exists(dir / "target/bomb.bin"));
    std::uintmax_t written = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir / "target"))
        if (e.is_regular_file()) written += e.file_size();
    EXPECT_EQ(written, 0u);

    std::string error;
    auto reader = Zemble::ZipReader::OpenFile(bomb, error);
    ASSERT_TRUE(reader) << error;
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(reader->Read("bomb.bin", out, error));
    EXPECT_NE(error.find("damaged entry bomb.bin"), std::string::npos) << error;
    EXPECT_LE(out.capacity(), 64u << 10);
}

// Entries read into memory are bounded by a setting, whatever they declare.
TEST_F(ZipUtilsTest, InMemoryEntriesAreBoundedBySetting) {
    const std::string big = dir / "big.zip";
    WriteBomb(big, 8u << 20);  // honest: declares what it holds
    std::string error;
    auto reader = Zemble::ZipReader::OpenFile(big, error);
    ASSERT_TRUE(reader) << error;
    std::vector<std::uint8_t> out;
    const auto saved = Zemble::ZipReader::maxEntryBytes;
    Zemble::ZipReader::maxEntryBytes = 1u << 20;
    EXPECT_FALSE(reader->Read("bomb.bin", out, error));
    EXPECT_NE(error.find("is too large (8388608 bytes, the limit is 1048576)"), std::string::npos) << error;
    Zemble::ZipReader::maxEntryBytes = saved;
    EXPECT_TRUE(reader->Read("bomb.bin", out, error)) << error;
    EXPECT_EQ(out.size(), 8u << 20);
}
