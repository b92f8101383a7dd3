/*
 * Checks reading and listing of files below a streaming assets folder, and that paths leading out
 * of it are refused. The fixture builds a small folder tree on disk with one extra file beside it,
 * and each test points a manager at that folder or at the application's default path.
 */
#include "platform/engine/assets/StreamingAssetManager.h"

#include "platform/engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace Zemble;

namespace {

class StreamingAssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("streaming-" + std::to_string(::getpid()));
        fs::create_directories(root / "AssetBundle/lua");
        std::ofstream(root / "file_list.txt") << "AssetBundle/version.txt";
        std::ofstream(root / "AssetBundle/version.txt") << "018D";
        // This file really exists just outside the root, so "../secret.txt" can fail only because
        // of where it leads.
        std::ofstream(root.parent_path() / "secret.txt") << "outside";
    }
    void TearDown() override {
        fs::remove_all(root);
        fs::remove(root.parent_path() / "secret.txt");
    }
    fs::path root;
};

TEST_F(StreamingAssetManagerTest, OpensReadsAndLists) {
    StreamingAssetManager assets(root.string());
    std::string error;
    auto stream = assets.Open("AssetBundle/version.txt", error);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->available(), 4);
    std::vector<uint8_t> buffer(16);
    EXPECT_EQ(stream->read(buffer), 4);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "018D");
    EXPECT_EQ(stream->available(), 0);
    // The end of the data is reported as -1, not 0, and a closed stream answers the same.
    EXPECT_EQ(stream->read(buffer), -1);
    stream->close();
    EXPECT_EQ(stream->read(buffer), -1);

    // Listing covers one level, with folders and files together in name order.
    EXPECT_EQ(assets.List(""), (std::vector<std::string>{"AssetBundle", "file_list.txt"}));
    EXPECT_EQ(assets.List("AssetBundle/"), (std::vector<std::string>{"lua", "version.txt"}));
    EXPECT_TRUE(assets.List("missing").empty());
    std::vector<uint8_t> all;
    ASSERT_TRUE(assets.ReadAll("file_list.txt", all));
    EXPECT_EQ(std::string(all.begin(), all.end()), "AssetBundle/version.txt");
}

TEST_F(StreamingAssetManagerTest, NothingOutsideTheFolderOrMissing) {
    StreamingAssetManager assets(root.string());
    std::string error;
    // The last path exists but is a folder, which cannot be opened as a stream.
    for (const char* path : {"../secret.txt", "AssetBundle/../../secret.txt", "/etc/hostname", "missing.txt", "AssetBundle"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(assets.Open(path, error), nullptr);
        // The error text is exactly the path that was asked for.
        EXPECT_EQ(error, path);
    }
    EXPECT_TRUE(assets.List("..").empty());
}

TEST_F(StreamingAssetManagerTest, DefaultsToTheStreamingAssetsFolder) {
    Application::SetStreamingAssetsPath(root.string());
    EXPECT_EQ(StreamingAssetManager().root(), Application::streamingAssetsPath());
}

} // namespace
