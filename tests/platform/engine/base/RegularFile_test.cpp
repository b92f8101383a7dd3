// The safe read of a file a script names: each kind of path on a real temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using Zemble::RegularFile;


// Open must judge the kind of file before it can wait or read without end: a pipe with no writer
// would hang the test, and /dev/zero has no end. Symbolic links are followed, so a link is judged
// by its target.
TEST(RegularFile, OnlyRegularFilesOpenAndNothingBlocks) {
    basetest::TempFolder dir("regular-file");
    std::ofstream(dir / "plain", std::ios::binary) << "hello";
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "plain", dir / "link");
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directory_symlink(dir.path, dir / "loop");
    struct Case {
        std::string path;
        const char* refusal;  // nullptr: opens
    };
    // The last row walks through a plain file as if it were a folder. The system reports that as
    // ENOTDIR and a missing name as ENOENT, yet the same refusal is expected for both.
    const Case cases[] = {
        {dir / "plain", nullptr},
        {dir / "link", nullptr},
        {dir / "folder", "is not a regular file"},
        {dir / "pipe", "is not a regular file"},  // no writer: an open without the check would wait
        {"/dev/zero", "is not a regular file"},
        {dir / "zero", "is not a regular file"},
        {dir / "loop", "is not a regular file"},
        {dir / "missing", "does not exist"},
        {dir / "plain/below", "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (!c.refusal) {
            RegularFile file = RegularFile::Open(c.path, 100);
            EXPECT_EQ(file.Size(), 5u);
            const std::vector<std::uint8_t> bytes = file.ReadAll();
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
            continue;
        }
        try {
            RegularFile::Open(c.path, 100);
            ADD_FAILURE() << "opened";
        } catch (const Zemble::IOException& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal);
            // A missing path must give the more specific exception and a wrong kind must not, so
            // callers can tell them apart by type.
            EXPECT_EQ(dynamic_cast<const Zemble::FileNotFoundException*>(&e) != nullptr, std::string(c.refusal) == "does not exist");
        }
    }
}

TEST(RegularFile, TheBoundHoldsAtTheOpenAndForAFileThatGrewSince) {
    basetest::TempFolder dir("regular-file");
    std::ofstream(dir / "ten", std::ios::binary) << "0123456789";
    EXPECT_EQ(RegularFile::Open(dir / "ten", 10).ReadAll().size(), 10u);
    try {
        RegularFile::Open(dir / "ten", 9);
        ADD_FAILURE() << "opened";
    } catch (const Zemble::IOException& e) {
        EXPECT_EQ(std::string(e.what()), RegularFile::TooLargeReason(9));
    }
    RegularFile file = RegularFile::Open(dir / "ten", 12);
    // The open passed with 10 bytes against a bound of 12. Three more make 13, so ReadAll has to
    // apply the bound again to what is there now. The temporary stream closes at the end of this
    // statement, before the read.
    std::ofstream(dir / "ten", std::ios::binary | std::ios::app) << "abc";
    EXPECT_THROW(file.ReadAll(), Zemble::IOException);
    // Chunks as asked, whatever the size.
    int chunks = 0;
    // 13 bytes in chunks of at most 4 come as 4, 4, 4 and 1, which is four calls. A longer chunk
    // would add 100 and spoil the count.
    RegularFile::Open(dir / "ten", 100).ReadChunks([&](const std::uint8_t*, std::size_t n) { chunks += n <= 4 ? 1 : 100; }, 4);
    EXPECT_EQ(chunks, 4);
}
