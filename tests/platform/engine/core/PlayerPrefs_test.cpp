/*
 * Checks that preferences reach the disk intact and that damaged files or failed saves do not
 * spread harm. The fixture gives each test its own folder, points the persistent data path at it,
 * and collects logged errors so a test can ask for none or for exactly one. Reload drops the
 * values in memory and reads the file again, so it stands in for a restart of the program.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "support/TestFiles.h"

using namespace Zemble;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep parallel runs and neighbouring tests
        // from sharing a folder.
        dir_ = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The path has to be set before Reload, which then reads from the new empty folder and
        // forgets values left by an earlier test.
        Application::SetPersistentDataPath(dir_.string());
        PlayerPrefs::Reload();
        Debug::SetConsoleEnabled(false);
        // The listener captures this fixture, so it has to be removed before the fixture is gone.
        // Only messages of type Error are kept.
        listener_ = Debug::AddListener([this](LogType type, const std::string& message, const std::string&) {
            if (type == LogType::Error) errors_.push_back(message);
        });
    }
    void TearDown() override {
        Debug::RemoveListener(listener_);
        Debug::SetConsoleEnabled(true);
        Application::SetPersistentDataPath("");
        PlayerPrefs::Reload();
        fs::remove_all(dir_);
    }
    std::string file() const { return (dir_ / PlayerPrefs::kFileName).string(); }
    static void Write(const std::string& path, const std::string& text) {
        // Binary mode and truncation put exactly the given bytes in the file, which matters when a
        // test compares them later.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    fs::path dir_;
    int listener_ = 0;
    std::vector<std::string> errors_;
};

} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveAProcessRestart) {
    // Another process writes the preferences; this one reads them from disk afterwards.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child works on its own copy of memory, so the parent can see these values only through
    // the file. It leaves through _exit, which skips the exit handlers inherited from the test
    // runner, and its status carries the result of Save.
    if (child == 0) {
        PlayerPrefs::SetInt("GameRootPackageVersion", 7);
        PlayerPrefs::SetFloat("volume", 0.1f);
        // JSON has no number form for infinity, so this value checks that a float outside the
        // ordinary range still makes the round trip.
        PlayerPrefs::SetFloat("odd", -INFINITY);
        PlayerPrefs::SetString("client_save_init_urls", "http://a|http://b");
        // The length of 11 is given because the second byte is zero; built from the plain literal,
        // the string would end after one byte.
        PlayerPrefs::SetString("\xE5\x90\x8D", std::string("\xFF\x00raw bytes", 11)); // not UTF-8: kept byte for byte
        ::_exit(PlayerPrefs::Save() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("GameRootPackageVersion"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("odd"), -INFINITY);
    EXPECT_EQ(PlayerPrefs::GetString("client_save_init_urls"), "http://a|http://b");
    EXPECT_EQ(PlayerPrefs::GetString("\xE5\x90\x8D"), std::string("\xFF\x00raw bytes", 11));
    // Types are kept: another type's getter gives its default.
    EXPECT_EQ(PlayerPrefs::GetString("GameRootPackageVersion", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PlayerPrefsTest, DeletesAndUnsavedChanges) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("c", 3); // never saved: gone after a restart
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteAll();
    // Deleting changes only the values in memory, so it must be saved before Reload can show that
    // the file has lost them too.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, TornFileIsLoggedSetAsideAndTreatedAsEmpty) {
    PlayerPrefs::SetString("name", "player");
    PlayerPrefs::SetInt("level", 12);
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string whole = testsupport::ReadText(file());

    // Three kinds of damage: a file cut in half, bytes that are not JSON, and well-formed JSON in
    // which an int entry holds a string. The last shows that entries are checked against their
    // stated type.
    for (std::string damaged : {whole.substr(0, whole.size() / 2), std::string("\x00\x00\x00", 3),
                                std::string("{\"format\":1,\"entries\":[{\"key\":\"k\",\"type\":\"int\",\"value\":\"x\"}]}")}) {
        errors_.clear();
        Write(file(), damaged);
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
        EXPECT_FALSE(PlayerPrefs::HasKey("k"));
        // Exactly one report for each damaged file. This is an ASSERT because the next line reads
        // the first element.
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("[PlayerPrefs]"), std::string::npos) << errors_[0];
        // The damaged bytes are kept unchanged beside the original, and each round's copy replaces
        // the one before.
        EXPECT_EQ(testsupport::ReadText(file() + ".bad"), damaged);
    }
    // The next save writes a sound file again.
    PlayerPrefs::SetInt("level", 13);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 13);
}

TEST_F(PlayerPrefsTest, TemporaryFileLeftBehindDoesNotCorruptTheRealOne) {
    PlayerPrefs::SetInt("level", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    // A save interrupted before its rename leaves a partial temporary file.
    Write(file() + ".tmp", "{\"format\":1,\"entr");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
    // A leftover temporary file is no error: loading reads only the real file and says nothing.
    EXPECT_TRUE(errors_.empty());

    PlayerPrefs::SetInt("level", 6);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 6);
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndKeepsTheValues) {
    // A path below an ordinary file cannot be created by anyone, so the save fails even when the
    // tests run with full permissions.
    fs::path blocked = dir_ / "blocked";
    Write(blocked.string(), "a file where a folder should be");
    Application::SetPersistentDataPath(blocked.string());
    PlayerPrefs::SetInt("kept", 9);
    EXPECT_FALSE(PlayerPrefs::Save());
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("Save failed"), std::string::npos);
    // A failed save leaves the values in memory, so a later Save can still write them.
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 9);
}
