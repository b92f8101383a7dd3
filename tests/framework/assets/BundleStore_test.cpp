/*
 * Checks where bundle files are found, opened, fetched and recorded, mostly with caches and
 * loaders built by hand instead of the running pipeline. A name and hash are looked up first in
 * the writable cache folder and then among the shipped files; only when both fail does the loader
 * start a download. Around that path stand the refusal of names that leave the cache folder, the
 * removal of damaged cached files, and the version text and size list kept beside the bundles. A
 * loader made here is not driven by the frame loop, so a test that waits on one has to call its
 * Update itself.
 */
#include "support/assets/AssetTestFixture.h"

#include "framework/assets/AssetBundleCache.h"
#include "framework/assets/AssetBundleDownloader.h"
#include "framework/assets/AssetBundleFileInfo.h"
#include "framework/assets/AssetBundleItem.h"
#include "framework/assets/AssetBundleLoadTask.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetBundleManifestExtension.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/assets/WaitLoadAssetBundle.h"
#include "framework/assets/WaitLoadFileInfo.h"
#include "framework/assets/WaitUpdateAssetBundle.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundleManifest.h"

using namespace assets_test;
using namespace Takrel;

namespace {

// The two helpers spell out the folder layout independently of the code under test, so a change of
// layout shows up as a failed comparison.
class BundleStoreTest : public AssetsTest {
protected:
    std::string Streaming(const std::string& relative) { return Zemble::Application::streamingAssetsPath() + "/" + relative; }
    std::string Cached(const std::string& relative) { return Zemble::Application::persistentDataPath() + "/AssetCache/" + relative; }
};

} // namespace

TEST_F(BundleStoreTest, LocalCopiesArePreferredCacheFirstThenShippedThenDownload) {
    PackedStore store = Ship(TextBundles(2));
    const std::string name = "text/00";
    const Zemble::Hash128 hash = store.hashes.at(name);
    // Bundle files are stored as name-hash, while the manifest bundle, AssetBundle, is stored
    // under its plain name.
    const std::string withHash = name + "-" + hash.ToString();
    auto cache = std::make_shared<AssetBundleCache>();
    auto downloader = std::make_shared<AssetBundleDownloader>();
    AssetBundleLoader loader(cache, downloader);

    // Shipped, with hash and plain.
    EXPECT_EQ(cache->GetLocalPath(name, hash), Streaming("AssetBundle/" + withHash));
    EXPECT_EQ(cache->GetLocalPath("AssetBundle"), Streaming("AssetBundle/AssetBundle"));
    // Cached copies win over shipped ones, with hash and plain.
    fs::create_directories(fs::path(Cached(withHash)).parent_path());
    // The same bytes now lie in both places, so only the returned path shows which copy was
    // chosen.
    fs::copy_file(store.BundleFile(name), Cached(withHash));
    fs::copy_file(store.dir / "AssetBundle" / "AssetBundle", Cached("AssetBundle"));
    EXPECT_EQ(cache->GetLocalPath(name, hash), Cached(withHash));
    EXPECT_EQ(cache->GetLocalPath("AssetBundle"), Cached("AssetBundle"));
    EXPECT_TRUE(loader.IsLocalCached(name, hash));

    // Nothing local with this hash: a download task.
    Zemble::Hash128 other = Zemble::Hash128::Compute(std::string_view("other"));
    // An empty path means that no local copy has this hash, although another version of text/00
    // lies in both folders.
    EXPECT_EQ(cache->GetLocalPath(name, other), "");
    loader.SetDownloadingURL("http://127.0.0.1:1");
    // No frame is stepped after this, so the test looks only at the task that was made and needs
    // no server to answer.
    auto wait = loader.Load(name, other, false);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(wait->Task(), nullptr);
    // The address is the base, the plain bundle name and the hash as a query value, unlike the
    // name-hash form used on disk.
    EXPECT_EQ(wait->Task()->Url(), "http://127.0.0.1:1/text/00?v=" + other.ToString());
    EXPECT_EQ(downloader->WorkingCount(), 1u);
    // With hash checks off any version of that name is taken instead.
    EXPECT_EQ(cache->GetLocalPathIgnoreHash(name, other), Cached(withHash));
    // With the cached copy gone the search that ignores hashes falls back to the shipped one, in
    // the same order as the exact search.
    fs::remove(Cached(withHash));
    EXPECT_EQ(cache->GetLocalPathIgnoreHash(name, other), Streaming("AssetBundle/" + withHash));
    // "text/05-extra-<hash>" belongs to a bundle named "text/05-extra", not to "text/05".
    WriteText(Cached("text/05-extra-" + other.ToString()), "x");
    // Matching on the prefix "text/05-" alone would accept this file, so what follows the prefix
    // has to be a hash and nothing more.
    EXPECT_EQ(cache->GetLocalPathIgnoreHash("text/05", other), "");
    EXPECT_EQ(cache->GetLocalPathIgnoreHash("text/05-extra", hash), Cached("text/05-extra-" + other.ToString()));
}

TEST_F(BundleStoreTest, LoadLocalOpensTheFileSynchronouslyOrAsAnOpenTask) {
    PackedStore store = Ship(TextBundles(2));
    auto cache = std::make_shared<AssetBundleCache>();
    AssetBundleLoader loader(cache, std::make_shared<AssetBundleDownloader>());
    // The synchronous form returns a wait that has already ended, with the bundle open.
    auto sync = loader.LoadLocal("text/00", store.hashes.at("text/00"), true);
    ASSERT_NE(sync->AssetBundle(), nullptr);
    EXPECT_FALSE(sync->keepWaiting());
    auto async = loader.LoadLocal("text/01", store.hashes.at("text/01"), false);
    ASSERT_NE(async, nullptr);
    EXPECT_TRUE(async->keepWaiting());
    EXPECT_TRUE(StepUntil([&] {
        // The open task moves on only through Update, so it is called once per stepped frame.
        loader.Update();
        return !async->keepWaiting();
    }));
    ASSERT_NE(async->AssetBundle(), nullptr);
    EXPECT_EQ(async->AssetBundle()->name(), "text/01");
    // LoadLocal returns null for a bundle with no local file and does not turn to a download.
    EXPECT_EQ(loader.LoadLocal("text/77", store.hashes.at("text/01"), false), nullptr);
}

// A damaged cached copy (the manifest bundle above all) must not hide the shipped one on
// every start: it is deleted and the shipped copy opens.
TEST_F(BundleStoreTest, ADamagedCachedCopyIsDeletedAndTheShippedOneOpens) {
    PackedStore store = Ship(TextBundles(1));
    const std::string name = "text/00";
    const Zemble::Hash128 hash = store.hashes.at(name);
    WriteText(Cached("AssetBundle"), "damaged manifest bundle");
    WriteText(Cached(name + "-" + hash.ToString()), "damaged bundle");
    auto cache = std::make_shared<AssetBundleCache>();
    auto loader = std::make_shared<AssetBundleLoader>(cache, std::make_shared<AssetBundleDownloader>());
    // Covers the search by exact hash and the one by name alone, as both meet the same damaged
    // file first.
    for (bool ignoreHash : {false, true}) {
        SCOPED_TRACE(ignoreHash);
        // The round before deleted the damaged copy, so it is written again for each one.
        WriteText(Cached(name + "-" + hash.ToString()), "damaged bundle");
        Zemble::AssetBundle* bundle = cache->LoadFromCacheSync(name, hash, ignoreHash);
        ASSERT_NE(bundle, nullptr);
        EXPECT_FALSE(fs::exists(Cached(name + "-" + hash.ToString())));
        // Closes the shipped copy so that the next round can open the same bundle again.
        bundle->Unload(true);
    }
    AssetBundleManager manager(loader);
    // The manifest bundle takes the same way: the damaged cached file is dropped and the shipped
    // manifest is loaded.
    EXPECT_TRUE(manager.LoadLocalManifest("AssetBundle"));
    EXPECT_FALSE(fs::exists(Cached("AssetBundle")));
}

TEST_F(BundleStoreTest, ShippedFileListMatchesWithCrlfLineEnds) {
    Ship(TextBundles(1));
    std::string list = ReadText(root / "streaming" / "file_list.txt");
    std::string crlf;
    // Turns each line feed into a carriage return and line feed and copies the other characters as
    // they are.
    for (char c : list) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteText(root / "streaming" / "file_list.txt", crlf);
    // The file list is held in static state, so it is reset to make the rewritten file count.
    StreamingAssets::Reset();
    AssetBundleCache cache;
    EXPECT_TRUE(cache.ExistedInStreaming("AssetBundle/AssetBundle"));
    // Lookups accept backslashes as well as forward slashes.
    EXPECT_TRUE(cache.ExistedInStreaming("AssetBundle\\version.txt"));
    EXPECT_NE(cache.GetLocalPath("AssetBundle"), "");
    // The length is that of "AssetBundle/" (12), "text/00-" (8) and a hash of 32 hex digits. A
    // carriage return left at the end would make it 53 instead of 52.
    EXPECT_EQ(cache.FindStreamingFileStartWith("AssetBundle\\text/00-").size(), 12u + 8u + 32u);
    EXPECT_FALSE(cache.ExistedInStreaming("AssetBundle/none"));
}

TEST_F(BundleStoreTest, BundleNamesThatLeaveTheCacheFolderAreRefused) {
    // Refused are parent and current folder parts, absolute paths, drive letters, empty names and
    // empty parts, with either kind of slash. Two dots inside a part, as in "a..b" below, are an
    // ordinary name.
    for (const char* bad : {"../escape", "a/../../b", "/etc/passwd", "a\\..\\b", "C:/x", "", "a//b", "./a", "a/.."})
        EXPECT_FALSE(AssetBundleCache::IsSafeBundleName(bad)) << bad;
    for (const char* good : {"ui/main", "a..b", "lua/lib", "x"}) EXPECT_TRUE(AssetBundleCache::IsSafeBundleName(good)) << good;

    AssetBundleCache cache;
    EXPECT_EQ(cache.GetCachePath("../../outside"), "");
    EXPECT_EQ(cache.GetLocalPath("../outside", Zemble::Hash128(1, 2, 3, 4)), "");
    AssetBundleLoader loader(std::make_shared<AssetBundleCache>(), std::make_shared<AssetBundleDownloader>());
    loader.SetDownloadingURL("http://127.0.0.1:1");
    EXPECT_EQ(loader.Load("../outside", Zemble::Hash128(1, 2, 3, 4), false), nullptr);
    EXPECT_EQ(loader.LoadRemote("/abs"), nullptr);
    // UpdateBundle answers a bad name with a wait that carries an error, where Load and LoadRemote
    // return null, so callers have to test for different things.
    EXPECT_NE(loader.UpdateBundle("../outside", Zemble::Hash128(1, 2, 3, 4))->Error(), "");
    // None of the refused calls may leave a task behind.
    EXPECT_TRUE(loader.Tasks().empty());

    // A manifest that names such a bundle: the manager refuses it with an error.
    Zemble::AssetBundleManifestData data;
    // A sound bundle that depends on a refused one shows how the refusal reaches its dependents.
    data.bundles.push_back({"good", Zemble::Hash128(1, 0, 0, 0).ToString(), "", {"../evil"}});
    data.bundles.push_back({"../evil", Zemble::Hash128(2, 0, 0, 0).ToString(), "", {}});
    std::string error;
    auto* manifest = Zemble::AssetBundleManifest::Create(data, error);
    ASSERT_NE(manifest, nullptr) << error;
    AssetBundleManager manager(std::make_shared<AssetBundleLoader>(std::make_shared<AssetBundleCache>(),
                                                                   std::make_shared<AssetBundleDownloader>()));
    manager.SetManifest(manifest);
    EXPECT_EQ(manager.LoadAssetBundleInternal("../evil", false, false), nullptr);
    auto good = manager.LoadAssetBundleInternal("good", false, false);
    ASSERT_NE(good, nullptr);
    ASSERT_EQ(good->Dependencies.size(), 1u);
    // The slot of the refused dependency is kept as null, so code that walks Dependencies has to
    // check each entry.
    EXPECT_EQ(good->Dependencies[0], nullptr);
    EXPECT_TRUE(log->Contains("The bundle name ../evil leaves the cache folder, refused."));
    EXPECT_TRUE(log->Contains("Missing dependency bundle ../evil."));
    Zemble::Object::DestroyImmediate(manifest);
}

TEST_F(BundleStoreTest, VersionFoldsEveryHashAndVariantsTwice) {
    std::string error;
    Zemble::AssetBundleManifestData empty;
    auto* none = Zemble::AssetBundleManifest::Create(empty, error);
    ASSERT_NE(none, nullptr) << error;
    // With no bundles the result is just the start value: 397 is 18D in hex, written with a
    // leading zero.
    EXPECT_EQ(AssetBundleManifestExtension::CalculateVersion(*none), "018D");

    // a: words (1,0,0,0); b.v: words (0,2,0,0), a variant.
    // h = 397; h = h*397 ^ 1 = 157608; h = h*397 ^ 2 = 62570378; again for b.v: 3365603584 = C89B0900.
    Zemble::AssetBundleManifestData data;
    data.bundles.push_back({"a", Zemble::Hash128(1, 0, 0, 0).ToString(), "", {}});
    data.bundles.push_back({"b.v", Zemble::Hash128(0, 2, 0, 0).ToString(), "v", {}});
    auto* manifest = Zemble::AssetBundleManifest::Create(data, error);
    ASSERT_NE(manifest, nullptr) << error;
    // The last step wraps at 32 bits: 62570378 * 397 = 24840440066, which leaves 3365603586, and ^
    // 2 gives 3365603584. The variant b.v enters twice, once among all the bundles and once more
    // among the variants.
    EXPECT_EQ(AssetBundleManifestExtension::CalculateVersion(*manifest), "C89B0900");
    Zemble::Object::DestroyImmediate(none);
    Zemble::Object::DestroyImmediate(manifest);

    // The packer's version text of a real store agrees.
    Ship(TextBundles(3));
    StartPipeline();
    // Ties the calculation to the packer: if the two ever differed, the version worked out at run
    // time would not match the shipped text.
    EXPECT_EQ(AssetBundleManifestExtension::CalculateVersion(*AssetManager::Manifest()),
              ReadText(root / "streaming" / "AssetBundle" / "version.txt"));
}

TEST_F(BundleStoreTest, VersionTextComesFromTheCacheElseTheShippedFile) {
    Ship(TextBundles(1));
    AssetBundleCache cache;
    std::string shipped = ReadText(root / "streaming" / "AssetBundle" / "version.txt");
    EXPECT_EQ(cache.LoadVersion(), shipped);
    cache.SaveVersion("ABCD");
    // A saved version hides the shipped one from then on.
    EXPECT_EQ(cache.LoadVersion(), "ABCD");
    // No temporary file may stay behind after a save.
    EXPECT_FALSE(fs::exists(Cached("version.txt.tmp")));
    // Clearing removes the whole cache folder with the saved version in it, so the shipped text
    // counts again.
    cache.ClearCache();
    EXPECT_FALSE(fs::exists(Cached("")));
    EXPECT_EQ(cache.LoadVersion(), shipped);
    // The folder is gone at this point, so saving has to create it anew.
    cache.SaveVersion("EF01");
    EXPECT_EQ(cache.LoadVersion(), "EF01");
}

TEST_F(BundleStoreTest, FileInfoParsesPairsAndRefusesOddOrBadTokens) {
    auto info = std::make_shared<AssetBundleFileInfo>();
    // Pairs are split at any run of spaces and line ends, so CRLF, double spaces and blank lines
    // all read alike.
    EXPECT_TRUE(info->Parse("ui/main 120\r\ncommon/tex  4096\n\nlua/lib 7\r\n"));
    EXPECT_TRUE(info->Loaded());
    EXPECT_EQ(info->GetSize("ui/main"), 120);
    EXPECT_EQ(info->GetSize("common/tex"), 4096);
    EXPECT_EQ(info->GetSize("lua/lib"), 7);
    // An unknown name gives 0, which cannot be told apart from a listed size of 0.
    EXPECT_EQ(info->GetSize("missing"), 0);

    auto odd = std::make_shared<AssetBundleFileInfo>();
    // Three tokens cannot form pairs. The count is checked before anything is stored, so even the
    // good pair for "a" is not kept.
    EXPECT_FALSE(odd->Parse("a 1\nb"));
    EXPECT_FALSE(odd->Loaded());
    EXPECT_EQ(odd->GetSize("a"), 0);
    EXPECT_TRUE(log->Contains("[AssetBundleInfo] Parse Length Fail1: a 1\nb"));

    auto bad = std::make_shared<AssetBundleFileInfo>();
    EXPECT_FALSE(bad->Parse("a 1\nb x2\nc 3"));
    EXPECT_FALSE(bad->Loaded());
    // A bad number stops the parse where it stands: "a" was stored before it and "c" is never
    // reached. Sizes can therefore be present while Loaded() is false.
    EXPECT_EQ(bad->GetSize("a"), 1);
    EXPECT_EQ(bad->GetSize("c"), 0);
    EXPECT_TRUE(log->Contains("[AssetBundleInfo] Parse Token Fail: x2"));
    // 99999999999 is above 2147483647, the largest signed 32-bit value, and is refused rather than
    // wrapped.
    EXPECT_FALSE(bad->Parse("a 99999999999"));

    // A downloaded list is untrusted: a huge one reaches the log cut short.
    auto huge = std::make_shared<AssetBundleFileInfo>();
    // Three tokens again, so the whole text would go into the message. It has 4 + 1048576 + 7 =
    // 1048587 bytes, of which the log keeps the first 256: "odd " and 252 times y.
    EXPECT_FALSE(huge->Parse("odd " + std::string(1 << 20, 'y') + " tokens"));
    EXPECT_TRUE(log->Contains("[AssetBundleInfo] Parse Length Fail1: odd " + std::string(252, 'y') + "... (1048587 bytes)"));
}

TEST_F(BundleStoreTest, AVersionThatCannotBeSavedIsReported) {
    Ship(TextBundles(1));
    AssetBundleCache cache;
    // The folder is given a child so that it is not empty and cannot simply be replaced by a file.
    fs::create_directories(Cached("version.txt/in-the-way"));  // a folder where the file goes
    EXPECT_FALSE(cache.SaveVersion("ABCD"));
    bool reported = false;
    // Only the start of the message is compared, since what follows the path is left open here.
    for (const auto& line : log->Lines())
        reported = reported || line.message.rfind("[AssetBundleCache] the cache version cannot be saved to " + Cached("version.txt"), 0) == 0;
    EXPECT_TRUE(reported);
    // A failed save cleans up its temporary file too.
    EXPECT_FALSE(fs::exists(Cached("version.txt.tmp")));
    fs::remove_all(Cached("version.txt"));
    // The failure leaves no lasting state: once the path is free, the same cache object saves as
    // usual.
    EXPECT_TRUE(cache.SaveVersion("ABCD"));
    EXPECT_EQ(cache.LoadVersion(), "ABCD");
}

TEST_F(BundleStoreTest, FileInfoLoadsOnceOverHttpAndReportsHttpErrors) {
    BundleServer server(root / "files");
    WriteText(root / "files" / "ok" / "file_info.txt", "text/00 12\ntext/01 34\n");
    auto info = std::make_shared<AssetBundleFileInfo>();
    auto first = info->Load(server.BaseUrl() + "/ok/file_info.txt");
    // A second call while the first is still under way shares its wait object and starts no
    // request.
    EXPECT_EQ(info->Load(server.BaseUrl() + "/ok/file_info.txt"), first);
    ASSERT_TRUE(StepUntil([&] { return !first->keepWaiting(); }));
    EXPECT_EQ(first->Error(), "");
    EXPECT_EQ(info->GetSize("text/01"), 34);
    auto again = info->Load(server.BaseUrl() + "/ok/file_info.txt");
    // After the list has loaded, a call gets a new wait that has already ended, and the sizes stay
    // as they were.
    EXPECT_NE(again, first);
    EXPECT_FALSE(again->keepWaiting());
    // Three calls to Load led to a single request at the server.
    EXPECT_EQ(server.Requests("ok/file_info.txt"), 1);

    auto missing = std::make_shared<AssetBundleFileInfo>();
    auto failed = missing->Load(server.BaseUrl() + "/none/file_info.txt");
    ASSERT_TRUE(StepUntil([&] { return !failed->keepWaiting(); }));
    EXPECT_EQ(failed->Error(), "Http error code: 404");
    EXPECT_FALSE(failed->keepWaiting());
    // Asking again after the end gives the same error, so reading it does not use it up.
    EXPECT_EQ(failed->Error(), "Http error code: 404");
    // A failure also ends the loading state, so the object does not stay marked as busy.
    EXPECT_FALSE(missing->Loading());
}
