/*
 * Checks which kinds of path Files::Exists accepts, using real entries in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/engine/base/Files.h"

namespace fs = std::filesystem;
using Zemble::Files;

TEST(Files, ExistsOnlyForRegularFiles) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("files-test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file.txt") << "x";
    fs::create_symlink(dir / "file.txt", dir / "link.txt");

    EXPECT_TRUE(Files::Exists((dir / "file.txt").string()));
    // The link is followed, so its target's kind decides.
    EXPECT_TRUE(Files::Exists((dir / "link.txt").string()));
    EXPECT_FALSE(Files::Exists((dir / "folder").string()));
    EXPECT_FALSE(Files::Exists((dir / "missing.txt").string()));
    EXPECT_FALSE(Files::Exists(""));
    fs::remove_all(dir);
}
