/*
 * Builds small asset stores, packs them into a temporary folder and drives the asset pipeline over
 * them. A test describes bundles in a SourceStore, Pack writes them out as source files and runs
 * the packer, and the resulting folder is either the shipped one or the one BundleServer answers
 * from. StartPipeline then loads the local manifest, so a store has to be shipped or served before
 * it is called. Server requests and log lines may arrive on other threads, so their records sit
 * behind mutexes, while the test advances the engine itself through StepUntil or WaitTransfers.
 */
#include "support/assets/AssetTestFixture.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/assets/AssetManager.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/assets/WaitLoadAsset.h"
#include "framework/core/LogSystem.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/web/WebRequest.h"
#include "tools/bundle-packer/BundlePacker.h"

// The component the test templates carry: it refers to a material of another bundle.
class AssetTestHolder : public Zemble::ScriptBehaviour {
    // The type name and the field name registered below are the ones the Panel.prefab text in
    // GameStore uses, so they have to change together.
    ZEMBLE_COMPONENT(AssetTestHolder, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Material> material;
};
ZEMBLE_REGISTER_COMPONENT(AssetTestHolder, ZEMBLE_FIELD(material))

namespace assets_test {

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

SourceStore TextBundles(int count, const std::string& prefix) {
    SourceStore store;
    for (int i = 0; i < count; ++i) {
        char id[16];
        std::snprintf(id, sizeof(id), "%02d", i);
        // The prefix loses its last character here: "text/" with id 03 gives bundle "text/03"
        // holding "Assets/Text/text03.txt", whose content is "text 03".
        std::string asset = std::string("Assets/Text/") + prefix.substr(0, prefix.size() - 1) + id + ".txt";
        store.bundles[prefix + id] = {asset};
        store.files[asset] = "text " + std::string(id);
    }
    return store;
}

// The references cross bundles: the panel in "ui/panel" names the material in "common/mat", which
// names the image in "common/tex". "misc/alone" refers to nothing, so it serves as the case
// without dependencies.
SourceStore GameStore() {
    SourceStore store;
    store.bundles["common/tex"] = {"Assets/Art/icon.png"};
    store.bundles["common/mat"] = {"Assets/Art/Hero.mat", "Assets/Art/Unlit.shader"};
    store.bundles["ui/panel"] = {"Assets/UI/Panel.prefab", "Assets/UI/Sub/readme.txt"};
    store.bundles["scenes/town"] = {"Assets/Scenes/Town.scene"};
    store.bundles["misc/alone"] = {"Assets/Misc/alone.txt"};
    store.files["Assets/Art/icon.png"] = ReadText(HOST_SOURCE_DIR "/tests/fixtures/packer/game/Assets/Art/icon.png");
    store.files["Assets/Art/Unlit.shader"] = R"({"name": "Custom/Unlit"})";
    store.files["Assets/Art/Hero.mat"] =
        R"({"shader": "Custom/Unlit", "properties": {"_MainTex": {"asset": "Assets/Art/icon.png", "type": "Texture2D"}}})";
    store.files["Assets/UI/Panel.prefab"] =
        R"({"name": "Panel", "components": [{"type": "AssetTestHolder", "fields": {"material": {"asset": "Assets/Art/Hero.mat", "type": "Material"}}}]})";
    store.files["Assets/UI/Sub/readme.txt"] = "read me";
    store.files["Assets/Scenes/Town.scene"] = R"({"roots": [{"name": "TownRoot"}]})";
    store.files["Assets/Misc/alone.txt"] = "alone";
    return store;
}

void CaptureAppender::AppendLog(const Takrel::LogItem& item) {
    std::lock_guard lock(mutex_);
    lines_.push_back({item.ModuleName, item.Message});
}

std::vector<LogLine> CaptureAppender::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool CaptureAppender::Contains(const std::string& message) const {
    // Lines() takes the lock and returns a copy. Locking here as well would deadlock, as
    // std::mutex is not recursive. The match is on the whole message, not a part of it.
    for (const auto& line : Lines())
        if (line.message == message) return true;
    return false;
}

BundleServer::BundleServer(fs::path dir)
    : dir_(std::move(dir)), server_([this](const testsupport::HttpRequest& request) { return Answer(request); }) {}

void BundleServer::Inject(Injector injector) {
    std::lock_guard lock(mutex_);
    injector_ = std::move(injector);
}

int BundleServer::Requests(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void BundleServer::Hold(const std::string& name) {
    std::lock_guard lock(mutex_);
    held_.push_back(name);
}

// Frees all held names at once and stays in force: a name held after this call no longer waits.
void BundleServer::Release() { released_ = true; }

testsupport::HttpResponse BundleServer::Answer(const testsupport::HttpRequest& request) {
    // The leading slash goes first, so "/text/03?v=abc" gives name "text/03" and version "abc".
    // Without "?v=" the version stays empty.
    std::string target = request.target.substr(1);
    std::string name = target, version;
    size_t query = target.find("?v=");
    if (query != std::string::npos) {
        name = target.substr(0, query);
        version = target.substr(query + 3);
    }
    int attempt = 0;
    Injector injector;
    bool held = false;
    {
        std::lock_guard lock(mutex_);
        // Counted before any waiting or injected answer, so Requests sees a held request too, and
        // the first one is attempt 0. The injector is copied to run outside the lock, which lets
        // it call Requests itself.
        attempt = counts_[name]++;
        injector = injector_;
        held = std::find(held_.begin(), held_.end(), name) != held_.end();
    }
    if (held)
        for (int i = 0; i < 10000 && !released_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (injector)
        if (auto answer = injector(name, attempt)) return *answer;
    // The versioned file is tried first, then the plain name beside it (the manifest bundle is
    // stored that way), then a path straight under the store such as "file_list.txt".
    fs::path file = dir_ / "AssetBundle" / (name + "-" + version);
    if (!fs::exists(file)) file = dir_ / "AssetBundle" / name;
    if (!fs::exists(file)) file = dir_ / name;
    if (!fs::is_regular_file(file)) return testsupport::HttpResponse::Status(404, "Not Found");
    testsupport::HttpResponse response;
    response.body = ReadText(file);
    return response;
}

void AssetsTest::SetUp() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test programs apart and the counter keeps the tests of one
    // program apart.
    root = fs::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root);
    fs::create_directories(root / "streaming");
    fs::create_directories(root / "persistent");
    Zemble::Application::SetStreamingAssetsPath((root / "streaming").string());
    Zemble::Application::SetPersistentDataPath((root / "persistent").string());
    Zemble::Debug::SetConsoleEnabled(false);
    Takrel::LogSystem::AddAppender(log);
    Takrel::AssetManager::Reset();
    ASSERT_NE(Takrel::Scheduler::Instance(), nullptr);
}

void AssetsTest::TearDown() {
    Takrel::AssetManager::Reset();
    Zemble::AssetBundle::UnloadAllAssetBundles(true);
    Takrel::StreamingAssets::Reset();
    Takrel::LogSystem::ClearAppenders();
    Zemble::Debug::SetConsoleEnabled(true);
    Zemble::Application::ResetForTests();
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    fs::remove_all(root, ec);
}

PackedStore AssetsTest::Pack(const SourceStore& source, const std::string& folder) {
    fs::path src = root / ("src-" + folder);
    fs::remove_all(src);
    // The JSON is put together without escaping, so bundle names and asset paths must not hold
    // quotes or backslashes.
    std::string json = R"({"manifest": "AssetBundle", "bundles": {)";
    bool first = true;
    for (const auto& [name, assets] : source.bundles) {
        json += std::string(first ? "" : ",") + "\"" + name + "\": [";
        for (size_t i = 0; i < assets.size(); ++i) json += (i ? ",\"" : "\"") + assets[i] + "\"";
        json += "]";
        first = false;
    }
    json += "}}";
    WriteText(src / "bundles.json", json);
    for (const auto& [path, content] : source.files) WriteText(src / path, content);
    PackedStore packed;
    packed.dir = root / folder;
    auto result = Packer::BundlePacker().Pack(src.string(), packed.dir.string());
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failed
    // pack the hashes may be empty, and BundleFile then throws from at().
    EXPECT_TRUE(result.ok) << result.error;
    std::istringstream list(ReadText(packed.dir / "file_list.txt"));
    for (std::string line; std::getline(list, line);) {
        if (line.rfind("AssetBundle/", 0) != 0) continue;
        std::string rest = line.substr(12);
        size_t dash = rest.find_last_of('-');
        // Keeps names ending in a dash and 32 hash characters: for "text/03-" plus the hash, the
        // size is 40 and the dash is at 7, which leaves 33. The last dash is taken, so bundle
        // names may hold dashes themselves.
        if (dash == std::string::npos || rest.size() - dash != 33) continue;
        packed.hashes[rest.substr(0, dash)] = Zemble::Hash128::Parse(rest.substr(dash + 1));
    }
    Takrel::StreamingAssets::Reset();
    return packed;
}

PackedStore AssetsTest::ServeOnly(const SourceStore& source) {
    PackedStore packed = Pack(source, "server");
    fs::create_directories(root / "streaming" / "AssetBundle");
    fs::copy_file(packed.dir / "AssetBundle" / "AssetBundle", root / "streaming" / "AssetBundle" / "AssetBundle",
                  fs::copy_options::overwrite_existing);
    // The list names just the manifest, so the other bundles don't count as shipped and have to
    // come from the server.
    WriteText(root / "streaming" / "file_list.txt", "AssetBundle/AssetBundle\n");
    Takrel::StreamingAssets::Reset();
    return packed;
}

void AssetsTest::StartPipeline() {
    Takrel::AssetManager::Reset();
    auto wait = Takrel::AssetManager::LoadLocalManifest("AssetBundle");
    ASSERT_NE(wait, nullptr);
    // A failed ASSERT leaves this function but not the test that called it; the caller has to
    // check HasFatalFailure if it must stop.
    ASSERT_TRUE(StepUntil([&] { return !wait->keepWaiting(); }));
    ASSERT_EQ(wait->Error(), "");
    ASSERT_TRUE(Takrel::AssetManager::HasManifest());
}

bool AssetsTest::StepUntil(const std::function<bool()>& done, double delta, int maxMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    // The condition comes before the deadline, so no frame runs when it already holds. The limit
    // is real time, while delta is what each frame advances the engine by.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        frames.Step(1, delta);
        if (Zemble::WebRequest::RunningCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool AssetsTest::WaitTransfers(int maxMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (Zemble::WebRequest::RunningCount() > 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        // Polls directly instead of stepping, so transfers finish while engine time stands still.
        Zemble::WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace assets_test
