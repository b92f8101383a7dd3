#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "boot/BootTestSupport.h"
#include "boot/RuntimeAssetHelper.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/web/WebRequest.h"
#include "support/HttpTestServer.h"

using boottest::Exists;
using boottest::ReadBytes;
using boottest::ReadText;
using boottest::TempDir;
using boottest::WriteText;
using testsupport::HttpRequest;
using testsupport::HttpResponse;
using testsupport::HttpTestServer;
namespace fs = std::filesystem;

namespace {

std::string Body(std::size_t n) {
    auto bytes = boottest::Pattern(n, 11);
    return {bytes.begin(), bytes.end()};
}

HttpResponse Route(const HttpRequest& r) {
    if (r.target == "/250k") return HttpResponse::Status(200, "OK", Body(250000));
    if (r.target == "/small") return HttpResponse::Status(200, "OK", "small body");
    if (r.target == "/empty") return HttpResponse::Status(200, "OK", "");
    return HttpResponse::Status(404, "Not Found");
}

class RuntimeAssetHelperTest : public ::testing::Test {
protected:
    // A finished request (real socket, so the wall clock bounds the wait).
    std::shared_ptr<Zemble::WebRequest> Fetch(const std::string& target) {
        auto request = Zemble::WebRequest::Get(server.Url(target));
        request->SendWebRequest();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->isDone() && std::chrono::steady_clock::now() < until) {
            Zemble::WebRequest::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(request->isDone());
        return request;
    }

    Zemble::FrameStepper frames;
    HttpTestServer server{Route};
    TempDir dir;
};

} // namespace

TEST(RuntimeAssetHelperPaths, DirectoryNameOfAPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c.txt", "a/b"}, {"c.txt", ""},        {"a\\b\\c.txt", "a/b"}, {"/x", "/"},
        {"a//b", "a"},        {"a/b/", "a/b"},      {"", ""},               {"/a/b/c", "/a/b"},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(RuntimeAssetHelper::GetDirectoryName(path), folder) << path;
}

TEST(RuntimeAssetHelperText, IntToStringTakesNumericFormats) {
    EXPECT_EQ(RuntimeAssetHelper::IntToString(42, "D5"), "00042");
    EXPECT_EQ(RuntimeAssetHelper::IntToString(255, "X"), "FF");
    EXPECT_EQ(RuntimeAssetHelper::IntToString(1234567, "#,##0"), "1,234,567");
    EXPECT_EQ(RuntimeAssetHelper::IntToString(-7, "000"), "-007");
}

TEST_F(RuntimeAssetHelperTest, InsureDirectoryMakesMissingLevelsOnly) {
    RuntimeAssetHelper::InsureDirectory(dir / "one/two/file.bin");
    EXPECT_TRUE(fs::is_directory(dir / "one/two"));
    EXPECT_FALSE(Exists(dir / "one/two/file.bin"));
    WriteText(dir / "one/keep.txt", "kept");
    RuntimeAssetHelper::InsureDirectory(dir / "one/other.bin");
    EXPECT_EQ(ReadText(dir / "one/keep.txt"), "kept");
    RuntimeAssetHelper::InsureDirectory("bare-name.bin");  // no folder part: nothing to do
    WriteText(dir / "plain", "x");
    EXPECT_THROW(RuntimeAssetHelper::InsureDirectory(dir / "plain/sub/f.bin"), Zemble::IOException);
}

TEST_F(RuntimeAssetHelperTest, WriteAtOnceReplacesAndReportsAsAsked) {
    auto data = Fetch("/small");
    auto empty = Fetch("/empty");

    WriteText(dir / "w/file.bin", std::string(5000, 'o'));
    RuntimeAssetHelper::WriteWebRequestData(dir / "w/file.bin", data);
    EXPECT_EQ(ReadText(dir / "w/file.bin"), "small body");
    RuntimeAssetHelper::WriteWebRequestData(dir / "w/empty.bin", empty);
    EXPECT_TRUE(Exists(dir / "w/empty.bin"));
    EXPECT_EQ(fs::file_size(dir / "w/empty.bin"), 0u);
    EXPECT_THROW(RuntimeAssetHelper::WriteWebRequestData(dir / "n/x.bin", nullptr), Zemble::ArgumentNullException);
    EXPECT_TRUE(fs::is_directory(dir / "n")) << "the folder is made before the request is looked at";

    EXPECT_TRUE(RuntimeAssetHelper::TryWriteWebRequestData(dir / "t/file.bin", data));
    EXPECT_EQ(ReadText(dir / "t/file.bin"), "small body");
    EXPECT_FALSE(RuntimeAssetHelper::TryWriteWebRequestData(dir / "e/file.bin", empty));
    EXPECT_FALSE(RuntimeAssetHelper::TryWriteWebRequestData(dir / "m/file.bin", nullptr));
    EXPECT_FALSE(Exists(dir / "e"));
    EXPECT_FALSE(Exists(dir / "m"));
    WriteText(dir / "plain", "x");
    EXPECT_FALSE(RuntimeAssetHelper::TryWriteWebRequestData(dir / "plain/file.bin", data));

    auto noHandler = Zemble::WebRequest::Get(server.Url("/small"));
    noHandler->SetDownloadHandler(nullptr);
    EXPECT_THROW(RuntimeAssetHelper::WriteWebRequestData(dir / "h.bin", noHandler), Zemble::NullReferenceException);
    EXPECT_THROW(RuntimeAssetHelper::TryWriteWebRequestData(dir / "h.bin", noHandler), Zemble::NullReferenceException);
}

TEST_F(RuntimeAssetHelperTest, StreamWritesOneSlicePerFrame) {
    auto request = Fetch("/250k");
    WriteText(dir / "s/file.bin", std::string(300000, 'o'));
    std::vector<bool> results;
    auto handle = RuntimeAssetHelper::TryWriteWebRequestDataByStream(dir / "s/file.bin", request,
                                                                      [&](bool ok) { results.push_back(ok); });
    std::vector<std::uintmax_t> sizes{fs::file_size(dir / "s/file.bin")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(results.empty());
        frames.Step();
        sizes.push_back(fs::file_size(dir / "s/file.bin"));
    }
    // The slices go beside the target, which keeps the old file whole until the last one.
    EXPECT_EQ(sizes, (std::vector<std::uintmax_t>{300000, 300000, 300000, 250000}));
    EXPECT_EQ(results, std::vector<bool>{true}) << "called back on the frame after the last slice";
    EXPECT_EQ(ReadText(dir / "s/file.bin"), Body(250000));
    EXPECT_FALSE(handle.routine().isRunning());
    handle.Stop();  // after the end: nothing

    // Data within one slice: written inside the call, in place and called back on the next frame.
    results.clear();
    RuntimeAssetHelper::TryWriteWebRequestDataByStream(dir / "s/small.bin", Fetch("/small"), [&](bool ok) { results.push_back(ok); },
                                                       0);  // a slice below 1 takes the default
    EXPECT_FALSE(Exists(dir / "s/small.bin"));
    EXPECT_TRUE(results.empty());
    frames.Step();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(ReadText(dir / "s/small.bin"), "small body");
}

TEST_F(RuntimeAssetHelperTest, StreamStopsAndRefusesEmptyData) {
    auto request = Fetch("/250k");
    std::vector<bool> results;
    auto handle = RuntimeAssetHelper::TryWriteWebRequestDataByStream(dir / "s/file.bin", request,
                                                                      [&](bool ok) { results.push_back(ok); }, 100000);
    auto copy = handle;
    copy.Stop();
    frames.Step(3);
    EXPECT_TRUE(results.empty());
    // A stopped write is no file: what it had written beside the target is gone.
    EXPECT_TRUE(fs::is_empty(dir / "s"));
    RuntimeAssetHelper::WriteHandle().Stop();  // a handle without a routine

    RuntimeAssetHelper::TryWriteWebRequestDataByStream(dir / "e/file.bin", Fetch("/empty"), [&](bool ok) { results.push_back(ok); });
    RuntimeAssetHelper::TryWriteWebRequestDataByStream(dir / "n/file.bin", nullptr, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false, false})) << "inside the call";
    EXPECT_FALSE(Exists(dir / "e"));
    EXPECT_FALSE(Exists(dir / "n"));
}

TEST_F(RuntimeAssetHelperTest, DeleteDirectoryRemovesReadOnlyFilesAndNeverFollowsLinks) {
    WriteText(dir / "tree/a.txt", "a");
    WriteText(dir / "tree/sub/b.txt", "b");
    WriteText(dir / "tree/sub/deep/c.txt", "c");
    fs::permissions(dir / "tree/sub/b.txt", fs::perms::owner_read | fs::perms::group_read);
    WriteText(dir / "outside/precious.txt", "keep me");
    fs::create_symlink(dir / "outside", dir / "tree/sub/link");
    fs::create_symlink(dir / "outside/precious.txt", dir / "tree/filelink");

    RuntimeAssetHelper::DeleteDirectory(dir / "tree");
    EXPECT_FALSE(Exists(dir / "tree"));
    EXPECT_EQ(ReadText(dir / "outside/precious.txt"), "keep me");
    RuntimeAssetHelper::DeleteDirectory(dir / "no/such/folder");  // nothing to do
}
