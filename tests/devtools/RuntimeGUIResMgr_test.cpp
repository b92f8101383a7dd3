// Scene and template loading straight from the development build's bundles, served from a
// loopback server.
#include "DevtoolsTestSupport.h"

#include <mutex>

#include "devtools/DevtoolsServices.h"
#include "devtools/RuntimeSceneView.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/SceneManager.h"
#include "support/HttpTestServer.h"

namespace devtest {

using testsupport::HttpRequest;
using testsupport::HttpResponse;
using testsupport::HttpTestServer;

// Packs a real build, then serves it from a map of request target to body, so a test can add or
// change a response by editing the map. The server's request list shows what was really fetched.
class RuntimeGUIResMgrTest : public DevWorld {
protected:
    // Packs a build: "art/tex" (a texture), "ui/panel" (a material using it, so it depends
    // on art/tex), and serves its files under /build/.
    void Build() {
        // Builds a minimal source tree with one dependency: the material names the texture by
        // asset path, and the two are assigned to different bundles.
        std::string src = dir / "build-src";
        Zemble::Texture2D texture(2, 2);
        auto png = texture.EncodeToPNG();
        fs::create_directories(src + "/Assets/Art");
        std::ofstream(src + "/Assets/Art/t.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
        WriteFile(src + "/Assets/UI/m.mat", R"({"shader": "Custom/Unlit", "properties": {"_MainTex": {"asset": "Assets/Art/t.png"}}})");
        WriteFile(src + "/bundles.json",
                  R"({"bundles": {"art/tex": ["Assets/Art/t.png"], "ui/panel": ["Assets/UI/m.mat"]}})");
        Packer::PackResult result = Packer::BundlePacker().Pack(src, dir / "build-out");
        ASSERT_TRUE(result.ok) << result.error;
        std::string list;
        for (const auto& e : fs::recursive_directory_iterator(dir / "build-out/AssetBundle")) {
            if (!e.is_regular_file()) continue;
            std::string relative = fs::relative(e.path(), dir / "build-out/AssetBundle").string();
            std::string body = ReadText(e.path().string());
            // The packer names files name-version, while the server offers them by bare name:
            // "art/tex-1a2b" is served as /build/art/tex, with "1a2b" kept as its version for the
            // list.
            size_t dash = relative.rfind('-');
            // The manifest has no version in its name, so it is matched before the split. Lua
            // bundles, names with a dot and names without a dash are left out.
            if (relative == "AssetBundle") {
                files["/build/AssetBundle"] = body;
            } else if (dash != std::string::npos && relative.find("LuaAssetBundle") == std::string::npos &&
                       relative.find('.') == std::string::npos) {
                std::string name = relative.substr(0, dash);
                versions[name] = relative.substr(dash + 1);
                files["/build/" + name] = body;
                list += name + " " + versions[name] + "\n";
            }
        }
        // The added line has a name that climbs out of the folder; start-up must skip it and still
        // accept the other two.
        files["/build/md5_list.txt"] = list + "../evil 1\n";
        RuntimeGUIResMgr::Instance().SetUpdateUrl(server.Url("/build"));
    }
    int Count(const std::string& target) {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of requests for exactly this
        // target.
        for (const auto& r : server.Requests()) n += r.target == target;
        return n;
    }
    std::vector<std::string> Targets() {
        std::vector<std::string> t;
        for (const auto& r : server.Requests()) t.push_back(r.target);
        return t;
    }

    std::map<std::string, std::string> files;
    std::map<std::string, std::string> versions;
    std::mutex mutex;
    // Declared last because its handler uses the map and the mutex: it is built after them and
    // destroyed before them.
    HttpTestServer server{[this](const HttpRequest& request) {
        std::lock_guard lock(mutex);
        if (request.target == "/slow") {
            HttpResponse r;
            // Holds the reply back for good, so the client has to end the wait by its own timeout.
            r.stallMs = -1;
            return r;
        }
        auto it = files.find(request.target);
        if (it == files.end()) return HttpResponse::Status(404, "Not Found");
        HttpResponse r;
        r.body = it->second;
        return r;
    }};
};

// Follows one bundle with a dependency through all its sources: streaming folder, server, and the
// bundles already loaded.
TEST_F(RuntimeGUIResMgrTest, ABundleLoadsAfterItsDependenciesAndAShippedCopyIsNeverFetched) {
    Build();
    auto& res = RuntimeGUIResMgr::Instance();
    res.Startup();
    ASSERT_NE(res.manifest(), nullptr);
    EXPECT_EQ(res.bundleVersions().size(), 2u);  // the unsafe name is skipped
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "../evil"));

    // A shipped copy of the texture bundle is taken from the streaming folder.
    std::string shipped = dir / ("streaming/AssetBundle/art/tex-" + versions["art/tex"]);
    fs::create_directories(fs::path(shipped).parent_path());
    WriteFile(shipped, files["/build/art/tex"]);

    Zemble::AssetBundle* panel = res.LoadAssetBundle("ui/panel");
    ASSERT_NE(panel, nullptr);
    // Loading the panel pulled in the texture, but from the streaming folder, so the server saw a
    // request for the panel alone.
    EXPECT_EQ(Count("/build/art/tex"), 0);
    EXPECT_EQ(Count("/build/ui/panel"), 1);
    EXPECT_NE(Zemble::AssetBundle::FindLoaded("art/tex"), nullptr);
    // A second load returns the same object and makes no new request.
    EXPECT_EQ(res.LoadAssetBundle("ui/panel"), panel);
    EXPECT_EQ(Count("/build/ui/panel"), 1);

    // Two different failures, both ending in null: here the bundle loads but lacks the asset,
    // while "nope" has no version in the list and fails before any load.
    EXPECT_EQ(res.LoadGameObject("ui/panel", "missing"), nullptr);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[RuntimeGUIResMgr] LoadGameObject 失败，不存在资源, ui/panel, missing"));
    EXPECT_EQ(res.LoadGameObject("nope", "x"), nullptr);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[RuntimeResMgr]不存在资源的版本号, nope"));
}

TEST_F(RuntimeGUIResMgrTest, WithoutAnUpdateUrlStartupOnlyLogs) {
    RuntimeGUIResMgr::Instance().Startup();
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[RuntimeGUIResMgr] startup 失败，没有指定UpdateUrl"));
    EXPECT_TRUE(server.Requests().empty());
    // The scene window starts the resources on its first opening only.
    RuntimeSceneView& scene = RuntimeGUIMgr::Instance().GetSceneView();
    scene.Show();
    scene.Hide();
    scene.Show();
    EXPECT_TRUE(scene.resourcesStarted());
    // One message comes from the direct call and one from the first Show. The second Show adds
    // none: the window counts the resources as started even though start-up failed.
    EXPECT_EQ(log.Count("startup 失败"), 2);
}

TEST_F(RuntimeGUIResMgrTest, AnUnansweredFetchGivesUpAndKeepsTheEarlierFile) {
    // A static limit shared by all tests, shortened so that the stalled request fails quickly and
    // set back to 30 at the end.
    RuntimeGUIResMgr::fetchTimeoutSeconds = 0.3;
    std::string path = dir / "persistent/BundleCache/kept";
    WriteFile(path, "earlier");
    EXPECT_FALSE(RuntimeGUIResMgr::Instance().Fetch(server.Url("/slow"), path));
    EXPECT_EQ(ReadText(path), "earlier");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "fetch timed out"));
    // A 404 answer counts as a failure like the timeout, and its body must not replace the file
    // already there.
    EXPECT_FALSE(RuntimeGUIResMgr::Instance().Fetch(server.Url("/absent"), path));
    EXPECT_EQ(ReadText(path), "earlier");
    RuntimeGUIResMgr::fetchTimeoutSeconds = 30;
    server.Stop();
}

TEST_F(RuntimeGUIResMgrTest, AMapSceneLoadsFromItsLowerCaseBundleAndGetsItsDriverHalfASecondLater) {
    Build();
    // Added after Build, which fills the map, and before Startup, which reads the list. The key is
    // in lower case although the scene is asked for as F1_Test.
    files["/build/scenes/map/f1_test"] = "not a bundle";
    files["/build/md5_list.txt"] += "scenes/map/f1_test 00\n";
    RuntimeGUIResMgr::Instance().Startup();
    // The scene comes from this registration, so it can load although the served bytes are no real
    // bundle.
    Zemble::SceneManager::RegisterScene(7, "F1_Test", [](Zemble::Scene) { Zemble::GameObject::Create("Main"); });
    std::vector<std::string> driven;
    DevtoolsServices::Get().addSceneDriver = [&](Zemble::GameObject* main) { driven.push_back(main->name()); };
    RuntimeGUIResMgr::Instance().LoadScene("F1_Test");
    EXPECT_EQ(Count("/build/scenes/map/f1_test"), 1);
    // 0.25 s pass with no driver; the next 10 frames bring the total to 0.75 s, beyond the
    // half-second wait.
    frames.Step(5, 0.05);
    EXPECT_TRUE(driven.empty());
    frames.Step(10, 0.05);
    EXPECT_EQ(driven, (std::vector<std::string>{"Main"}));
    EXPECT_TRUE(log.Contains("加载场景成功 F1_Test 1"));
    // The callback holds a reference to a local vector and the services are process-wide, so it is
    // removed before the test returns.
    DevtoolsServices::Get().addSceneDriver = nullptr;

    RuntimeGUIResMgr::Instance().LoadScene("Nowhere");
    frames.Step(15, 0.05);
    EXPECT_TRUE(log.Contains("加载场景失败, Nowhere"));
}

} // namespace devtest
