// The one opener and the whole-file replacement, on a real temporary folder: only regular files
// open, nothing blocks on a FIFO, and a replaced file is the old one or the new one, whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/OpenFile.h"
#include "platform/engine/base/RegularFile.h"
#include "support/TestFiles.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using Zemble::FileReplacement;
using Zemble::OpenFile;

namespace {

void Write(const std::string& path, const std::string& text) { FileReplacement::WriteWhole(path, text); }

// The refusal's text, or "opened".
template <typename Open>
std::string Refusal(Open open) {
    try {
        open();
        return "opened";
    } catch (const Zemble::IOException& e) {
        return e.what();
    }
}

} // namespace

// Each kind of path, for reading and for each way of writing: a FIFO with no other end, a
// folder, a character device and links to them are refused at once, before anything waits.
TEST(OpenFile, OnlyARegularFileOpensForReadingOrWritingAndNothingBlocks) {
    basetest::TempFolder dir("open-file");
    Write(dir / "plain", "hello");
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir / "null-link");
    fs::create_symlink(dir / "pipe", dir / "pipe-link");
    struct Target {
        std::string path;
        const char* refusal;  // nullptr: a regular file, which opens
    };
    const Target targets[] = {
        {dir / "plain", nullptr},
        {dir / "pipe", "is not a regular file"},
        {dir / "pipe-link", "is not a regular file"},
        {dir / "folder", "is not a regular file"},
        {"/dev/null", "is not a regular file"},
        {dir / "null-link", "is not a regular file"},
    };
    using A = OpenFile::Access;
    using C = OpenFile::Create;
    struct Way {
        const char* name;
        A access;
        C create;
        bool append;
    };
    const Way ways[] = {
        {"read", A::Read, C::MustExist, false},          {"read-write", A::ReadWrite, C::MustExist, false},
        {"write if missing", A::Write, C::IfMissing, false}, {"truncate", A::Write, C::Truncate, false},
        {"append", A::Write, C::IfMissing, true},
    };
    const auto started = std::chrono::steady_clock::now();
    for (const Target& target : targets) {
        for (const Way& way : ways) {
            SCOPED_TRACE(target.path + " " + way.name);
            const std::string got = Refusal([&] { OpenFile::Open(target.path, way.access, way.create, way.append); });
            EXPECT_EQ(got, target.refusal ? target.refusal : "opened");
        }
        SCOPED_TRACE(target.path + " replaced");
        EXPECT_EQ(Refusal([&] { FileReplacement::Begin(target.path); }), target.refusal ? target.refusal : "opened");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "an open waited";
    // The refused targets are as they were; the plain file was emptied by the truncating open.
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder", "null-link", "pipe", "pipe-link", "plain"}));
}

TEST(OpenFile, MissingFilesAndTheWaysOfCreating) {
    basetest::TempFolder dir("open-file");
    try {
        OpenFile::Read(dir / "missing");
        ADD_FAILURE() << "opened";
    } catch (const Zemble::FileNotFoundException& e) {
        EXPECT_STREQ(e.what(), "does not exist");
    }
    EXPECT_THROW(OpenFile::Read(""), Zemble::FileNotFoundException);
    // Created, appended to, refused as new once it exists, emptied by a truncating open.
    OpenFile made = OpenFile::Open(dir / "log", OpenFile::Access::Write, OpenFile::Create::IfMissing, true);
    made.WriteAll("ab", 2);
    made.Close();
    OpenFile more = OpenFile::Open(dir / "log", OpenFile::Access::Write, OpenFile::Create::IfMissing, true);
    more.WriteAll("cd", 2);
    more.Close();
    EXPECT_EQ(testsupport::ReadText(dir / "log"), "abcd");
    EXPECT_EQ(OpenFile::Read(dir / "log").Size(), 4u);
    EXPECT_EQ(Refusal([&] { OpenFile::Open(dir / "log", OpenFile::Access::Write, OpenFile::Create::New); }), "already exists");
    OpenFile::Open(dir / "log", OpenFile::Access::Write, OpenFile::Create::Truncate).Close();
    EXPECT_EQ(testsupport::ReadText(dir / "log"), "");
    // A link to nothing is not followed to make the file it names.
    fs::create_symlink(dir / "elsewhere", dir / "dangling");
    EXPECT_EQ(Refusal([&] { OpenFile::Open(dir / "dangling", OpenFile::Access::Write, OpenFile::Create::Truncate); }),
              "is a link to nothing");
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    // A replacement takes the link's place instead.
    Write(dir / "dangling", "in place");
    EXPECT_FALSE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(testsupport::ReadText(dir / "dangling"), "in place");
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    // Below a file there is no folder to create in.
    EXPECT_NE(Refusal([&] { OpenFile::Open(dir / "log/below", OpenFile::Access::Write, OpenFile::Create::Truncate); }),
              "opened");
}

TEST(FileReplacement, TheNewFileTakesTheNameOnlyWhenWholeAndADroppedOneLeavesTheOld) {
    basetest::TempFolder dir("open-file");
    Write(dir / "prefs", "old");
    {
        FileReplacement writing = FileReplacement::Begin(dir / "prefs");
        writing.Write("ne", 2);
        // Mid-write the old file is still whole under its name.
        EXPECT_EQ(testsupport::ReadText(dir / "prefs"), "old");
        EXPECT_EQ(dir.Names().size(), 2u);
        // Dropped without a commit, as when the writer fails or gives up.
    }
    EXPECT_EQ(testsupport::ReadText(dir / "prefs"), "old");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs"});

    FileReplacement writing = FileReplacement::Begin(dir / "prefs");
    writing.Write("new", 3);
    writing.Write(" text", 5);
    writing.Commit();
    EXPECT_FALSE(writing.IsOpen());
    EXPECT_EQ(testsupport::ReadText(dir / "prefs"), "new text");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs"});
    EXPECT_THROW(writing.Write("x", 1), Zemble::IOException);

    // A target swapped for a FIFO while it was written is left alone.
    FileReplacement swapped = FileReplacement::Begin(dir / "prefs");
    swapped.Write("x", 1);
    fs::remove(dir / "prefs");
    ASSERT_EQ(::mkfifo((dir / "prefs").c_str(), 0600), 0);
    EXPECT_EQ(Refusal([&] { swapped.Commit(); }), "is not a regular file");
    EXPECT_TRUE(fs::is_fifo(dir / "prefs"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs"});
}

// What a crash left beside the target is taken over by the next writer; a writer that is still
// writing keeps its file, and a second one at the same time writes under a name of its own.
TEST(FileReplacement, ALeftOverTemporaryFileIsTakenOverAndALiveOneIsNot) {
    basetest::TempFolder dir("open-file");
    Write(dir / "cache", "old");
    Write(dir / "cache.part", "half of a file a crash left");
    FileReplacement first = FileReplacement::Begin(dir / "cache");
    EXPECT_EQ(first.TemporaryPath(), dir / "cache.part");
    EXPECT_EQ(testsupport::ReadText(dir / "cache.part"), "") << "emptied when taken over";
    first.Write("first", 5);
    FileReplacement second = FileReplacement::Begin(dir / "cache");
    EXPECT_NE(second.TemporaryPath(), first.TemporaryPath());
    second.Write("second", 6);
    EXPECT_EQ(testsupport::ReadText(dir / "cache.part"), "first");
    second.Commit();
    EXPECT_EQ(testsupport::ReadText(dir / "cache"), "second");
    first.Commit();
    EXPECT_EQ(testsupport::ReadText(dir / "cache"), "first");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"cache"});
    // A FIFO planted at the temporary name is not opened: the writer takes another name.
    ASSERT_EQ(::mkfifo((dir / "cache.part").c_str(), 0600), 0);
    FileReplacement::WriteWhole(dir / "cache", std::string("third"));
    EXPECT_EQ(testsupport::ReadText(dir / "cache"), "third");
    EXPECT_TRUE(fs::is_fifo(dir / "cache.part"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"cache", "cache.part"}));
}

// A write that the system refuses halfway (the file-size limit of a child process) fails, and
// the old file stays whole under its name.
TEST(FileReplacement, AWriteThatFailsMidwayKeepsTheOldFile) {
    basetest::TempFolder dir("open-file");
    const std::string old(10000, 'o');
    Write(dir / "cache", old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = 0;
        try {
            FileReplacement::WriteWhole(dir / "cache", std::string(20000, 'n'));
            code = 1;  // written past the limit: the test cannot show anything
        } catch (const Zemble::IOException& e) {
            code = std::string(e.what()).rfind("could not be written", 0) == 0 ? 0 : 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testsupport::ReadText(dir / "cache"), old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"cache"});
}
