#pragma once
// A fresh engine, scheduler and asset pipeline per test, over asset stores packed into a
// temporary folder: shipped files under "streaming", the cache under "persistent", and bundles
// served over loopback HTTP from "server" with failures a test can inject.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ILogAppender.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/assets/Hash128.h"
#include "support/HttpTestServer.h"
#include "support/TestFiles.h"

namespace assets_test {

namespace fs = std::filesystem;

using testsupport::ReadText;
void WriteText(const fs::path& path, const std::string& text);

// What a test bundle holds: asset paths (relative to the source) with their file contents;
// an asset named "...png" gets the test image, a "...mat" refers to the texture given as content.
struct SourceStore {
    std::map<std::string, std::vector<std::string>> bundles;
    std::map<std::string, std::string> files;
};

// The bundle hashes of a packed store, read from its shipped-file list.
struct PackedStore {
    fs::path dir;
    std::map<std::string, Zemble::Hash128> hashes;
    fs::path BundleFile(const std::string& name) const { return dir / "AssetBundle" / (name + "-" + hashes.at(name).ToString()); }
};

// A store of `count` bundles "text/NN" holding one small text asset "Assets/Text/NN.txt" each.
SourceStore TextBundles(int count, const std::string& prefix = "text/");
// "common/tex" (image), "common/mat" (a material on it), "ui/panel" (a template holding the
// material and a text), "scenes/town" (a scene), "misc/alone" (text).
SourceStore GameStore();

struct LogLine {
    std::string module;
    std::string message;
};

class CaptureAppender : public Takrel::ILogAppender {
public:
    void AppendLog(const Takrel::LogItem& item) override;
    std::vector<LogLine> Lines() const;
    bool Contains(const std::string& message) const;

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// Serves "<name>?v=<version>" from a packed store; Inject can answer a request differently.
class BundleServer {
public:
    explicit BundleServer(fs::path dir);
    std::string BaseUrl() const { return server_.Url(""); }
    // (bundle name, how many times it was asked for before) -> an answer, or none for the file.
    using Injector = std::function<std::optional<testsupport::HttpResponse>(const std::string& name, int attempt)>;
    void Inject(Injector injector);
    int Requests(const std::string& name) const;
    // Held answers wait until Release.
    void Hold(const std::string& name);
    void Release();
    void Stop() { server_.Stop(); }

private:
    testsupport::HttpResponse Answer(const testsupport::HttpRequest& request);

    fs::path dir_;
    mutable std::mutex mutex_;
    Injector injector_;
    std::map<std::string, int> counts_;
    std::vector<std::string> held_;
    std::atomic<bool> released_{false};
    testsupport::HttpTestServer server_;
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Packs the store into root/<folder>.
    PackedStore Pack(const SourceStore& source, const std::string& folder);
    // Packs into "streaming" (everything shipped).
    PackedStore Ship(const SourceStore& source) { return Pack(source, "streaming"); }
    // Packs into "server" and ships only the manifest bundle.
    PackedStore ServeOnly(const SourceStore& source);
    // Starts the facade on the shipped manifest and steps until it is installed.
    void StartPipeline();
    // Steps frames until done() holds; real sockets are involved, so bounded by wall time.
    bool StepUntil(const std::function<bool()>& done, double delta = Zemble::FrameStepper::kDefaultDelta, int maxMs = 10000);
    // Delivers finished transfers without running a frame, until none runs (bounded).
    bool WaitTransfers(int maxMs = 10000);

    Zemble::FrameStepper frames;
    fs::path root;
    std::shared_ptr<CaptureAppender> log = std::make_shared<CaptureAppender>();
};

} // namespace assets_test
