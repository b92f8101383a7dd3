/*
 * Runs the bundle loader end to end against a local HTTP server that can inject bad answers or
 * hold requests back. A Load or UpdateBundle call creates a task, the downloader gives it a worker
 * or queues it, and a later loader Update checks the body, writes it to the cache folder and ends
 * the wait object. The tests call that Update themselves, so they decide in which frame a result
 * appears. Outcomes are read from four sides: the wait object, the files on disk, the server's
 * request counts and the recorded start and finish events.
 */
#include "support/assets/AssetTestFixture.h"

#include "framework/assets/AssetBundleCache.h"
#include "framework/assets/AssetBundleDownloader.h"
#include "framework/assets/AssetBundleLoadTask.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/WaitLoadAssetBundle.h"
#include "framework/assets/WaitUpdateAssetBundle.h"
#include "platform/engine/core/Application.h"

using namespace assets_test;
using namespace Takrel;
using testsupport::HttpResponse;

namespace {

// A loader of its own over the test folders, stepped by the test, with the server's bundles.
class DownloadsTest : public AssetsTest {
protected:
    // The order matters: the server is built on the store's folder, and the loader can be given
    // its address once the server exists. The event recorders are attached before a test makes its
    // first request, so their counts start from zero.
    void SetUp() override {
        AssetsTest::SetUp();
        store = ServeOnly(TextBundles(8));
        server = std::make_unique<BundleServer>(store.dir);
        cache = std::make_shared<AssetBundleCache>();
        downloader = std::make_shared<AssetBundleDownloader>();
        loader = std::make_shared<AssetBundleLoader>(cache, downloader);
        loader->SetDownloadingURL(server->BaseUrl());
        downloader->DownloadStartEvent.Add([this](const std::string& url) { started.push_back(url); });
        downloader->DownloadFinishEvent.Add([this](const std::string& url) { finished.push_back(url); });
    }
    // Held answers are released before the server stops, which matters when a failed assertion
    // ends a test while Hold is still in force.
    void TearDown() override {
        server->Release();
        server->Stop();
        AssetsTest::TearDown();
    }
    // Works for a single digit: 0 to 7 give text/00 to text/07, the eight bundles of the store.
    static std::string Name(int i) { return "text/0" + std::to_string(i); }
    Zemble::Hash128 Hash(int i) const { return store.hashes.at(Name(i)); }
    // The place where the loader is expected to put a bundle. The hash is part of the file name,
    // so another content of the same bundle is another file and cannot be mistaken for this one.
    std::string CachedFile(int i) const {
        return Zemble::Application::persistentDataPath() + "/AssetCache/" + Name(i) + "-" + Hash(i).ToString();
    }
    // Looks at the disk and not at the loader, so a bundle counts once its file stands under the
    // final name.
    int CachedCount() const {
        int n = 0;
        for (int i = 0; i < 8; ++i) n += fs::exists(CachedFile(i)) ? 1 : 0;
        return n;
    }
    // Frames with the loader's step, until the wait object is over.
    template <class W>
    bool Run(const std::shared_ptr<W>& wait) {
        // The loader is stepped before the wait object is asked, so a result produced in this
        // frame ends the loop in this frame. Callers assert the returned value, since a wait that
        // never ends has no result worth checking.
        return StepUntil([&] {
            loader->Update();
            return !wait->keepWaiting();
        });
    }

    PackedStore store;
    std::unique_ptr<BundleServer> server;
    std::shared_ptr<AssetBundleCache> cache;
    std::shared_ptr<AssetBundleDownloader> downloader;
    std::shared_ptr<AssetBundleLoader> loader;
    // One entry per event and not per bundle: a bundle that needs seven tries adds seven entries
    // to started.
    std::vector<std::string> started, finished;
};

} // namespace

// Attempts count from 0, so 0 to 5 fail, the even ones with 404 and the odd ones with 500. Attempt
// 6 gets no injected answer and the server sends the real bundle.
TEST_F(DownloadsTest, SixFailedTriesOf404And500AreRetriedAndTheSeventhDelivers) {
    server->Inject([](const std::string&, int attempt) -> std::optional<HttpResponse> {
        if (attempt < 6) return attempt % 2 ? HttpResponse::Status(500, "Internal Server Error") : HttpResponse::Status(404, "Not Found");
        return std::nullopt;
    });
    auto wait = loader->Load(Name(0), Hash(0), false);
    ASSERT_TRUE(Run(wait));
    EXPECT_EQ(wait->Error(), "");
    ASSERT_NE(wait->AssetBundle(), nullptr);
    EXPECT_EQ(wait->AssetBundle()->name(), Name(0));
    EXPECT_EQ(server->Requests(Name(0)), 7);
    // Seven requests but a try count of 6: the count holds the failed tries, and the successful
    // one does not raise it.
    EXPECT_EQ(wait->Task()->TryCount(), 6);
    EXPECT_EQ(started.size(), 7u);
    EXPECT_TRUE(fs::exists(CachedFile(0)));
}

// The seventh failure is final. The error is built from the full request address, including the
// hash as its v parameter, followed by the status.
TEST_F(DownloadsTest, SevenFailedTriesEndTheTaskWithTheLastError) {
    server->Inject([](const std::string&, int) -> std::optional<HttpResponse> { return HttpResponse::Status(404, "Not Found"); });
    auto wait = loader->Load(Name(0), Hash(0), false);
    ASSERT_TRUE(Run(wait));
    EXPECT_EQ(wait->Error(), "http load error: " + server->BaseUrl() + "/text/00?v=" + Hash(0).ToString() + " 404");
    EXPECT_EQ(wait->AssetBundle(), nullptr);
    EXPECT_EQ(server->Requests(Name(0)), 7);
    // The worker must come back after a failure too, or failed bundles would slowly use up the
    // downloader.
    EXPECT_EQ(downloader->WorkingCount(), 0u);
    EXPECT_FALSE(fs::exists(CachedFile(0)));
}

TEST_F(DownloadsTest, AtMostFiveFinishedDownloadsAreWrittenPerFrame) {
    // One worker per bundle, so that all eight transfers can be complete before the loader takes
    // its first step.
    downloader->SetWorkerCount(8);
    std::vector<std::shared_ptr<WaitUpdateAssetBundle>> waits;
    for (int i = 0; i < 8; ++i) waits.push_back(loader->UpdateBundle(Name(i), Hash(i)));
    // Without this wait the number of files written by the first Update would depend on how fast
    // the transfers were.
    ASSERT_TRUE(WaitTransfers());
    loader->Update();
    EXPECT_EQ(CachedCount(), 5);
    EXPECT_EQ(finished.size(), 8u) << "the three deferred writes hand their workers back too";
    int stillWaiting = 0;
    for (auto& w : waits) stillWaiting += w->keepWaiting() ? 1 : 0;
    EXPECT_EQ(stillWaiting, 3);
    loader->Update();
    EXPECT_EQ(CachedCount(), 8);
    // The first step reported 8 finishes, three of them for bundles whose write was put off. The
    // second step reports those three again, so 8 + 3 = 11.
    EXPECT_EQ(finished.size(), 11u);
    for (auto& w : waits) {
        EXPECT_FALSE(w->keepWaiting());
        EXPECT_EQ(w->Error(), "");
    }
    EXPECT_TRUE(loader->Tasks().empty());
}

// Relies on the default of four workers. Holding bundles 0 to 3 keeps all of them busy, so bundles
// 4 and 5 have to queue.
TEST_F(DownloadsTest, FourWorkersRunAndQueuedTasksWaitForAFreeOne) {
    for (int i = 0; i < 4; ++i) server->Hold(Name(i));
    std::vector<std::shared_ptr<WaitUpdateAssetBundle>> waits;
    for (int i = 0; i < 6; ++i) waits.push_back(loader->UpdateBundle(Name(i), Hash(i)));
    EXPECT_EQ(downloader->WorkingCount(), 4u);
    EXPECT_EQ(downloader->PendingCount(), 2u);
    // Start events come from the request call itself, as no Update has run yet, and the queued
    // tasks have not raised theirs.
    EXPECT_EQ(started.size(), 4u);
    for (int i = 0; i < 5; ++i) {
        frames.Step();
        loader->Update();
    }
    EXPECT_TRUE(waits[4]->keepWaiting()) << "queued behind four running downloads";
    // Asking a queued task directly to send does not get it past the limit; it reports false while
    // no worker is free.
    EXPECT_FALSE(waits[4]->Task()->SendRequest());
    server->Release();
    ASSERT_TRUE(Run(waits[4]));
    EXPECT_EQ(waits[4]->Error(), "");
    EXPECT_TRUE(fs::exists(CachedFile(4)));
    ASSERT_TRUE(Run(waits[5]));
    // Six starts for six bundles: queueing is not a failed try and does not cause a second start.
    EXPECT_EQ(started.size(), 6u);
    EXPECT_EQ(CachedCount(), 6);
}

TEST_F(DownloadsTest, BodiesThatAreCutShortOrAlteredNeverReachTheCache) {
    std::vector<std::string> seen;
    // Each attempt breaks the body in a different way, and the fourth gets the real bundle, hence
    // the 4 requests below.
    server->Inject([&](const std::string& name, int attempt) -> std::optional<HttpResponse> {
        HttpResponse r;
        r.body = ReadText(store.BundleFile(name));
        // The altered body keeps its length and the halved one arrives as a complete answer, so
        // neither shows up as a transport error. Comparing the content with the hash is what
        // catches them.
        if (attempt == 0) r.cutAfter = long(r.body.size() / 2);  // torn transfer
        else if (attempt == 1) r.body[r.body.size() / 2] ^= 0x5A;  // altered content
        else if (attempt == 2) r.body.resize(r.body.size() / 2);    // short but complete answer
        else return std::nullopt;
        return r;
    });
    auto wait = loader->Load(Name(1), Hash(1), false);
    bool sawPartial = false;
    // The final path is checked in every frame, not just at the end, because a partial file that
    // is replaced later would otherwise go unnoticed.
    ASSERT_TRUE(StepUntil([&] {
        loader->Update();
        if (fs::exists(CachedFile(1)) && ReadText(CachedFile(1)) != ReadText(store.BundleFile(Name(1)))) sawPartial = true;
        return !wait->keepWaiting();
    }));
    EXPECT_FALSE(sawPartial);
    EXPECT_EQ(wait->Error(), "");
    EXPECT_NE(wait->AssetBundle(), nullptr);
    EXPECT_EQ(server->Requests(Name(1)), 4);
    EXPECT_EQ(ReadText(CachedFile(1)), ReadText(store.BundleFile(Name(1))));
    EXPECT_FALSE(fs::exists(CachedFile(1) + ".download"));
}

// Here each answer is a complete, successful one with the wrong content. It is retried up to the
// same limit of seven, and the message names the expected hash where a status would stand.
TEST_F(DownloadsTest, ContentThatNeverMatchesItsHashFailsLikeADownload) {
    server->Inject([](const std::string&, int) -> std::optional<HttpResponse> {
        HttpResponse r;
        r.body = "not the bundle";
        return r;
    });
    auto wait = loader->UpdateBundle(Name(2), Hash(2));
    ASSERT_TRUE(Run(wait));
    EXPECT_EQ(wait->Error(), "http load error: " + server->BaseUrl() + "/text/02?v=" + Hash(2).ToString() +
                                 " the content does not match the hash " + Hash(2).ToString());
    EXPECT_EQ(server->Requests(Name(2)), 7);
    EXPECT_FALSE(fs::exists(CachedFile(2)));
}

// Without a hash there is nothing to compare the body with, so the fault shows when the file is
// opened as a bundle. By then the download itself has succeeded: there is no retry, one request is
// made, and the bad file is removed so that it is not found again.
TEST_F(DownloadsTest, ADownloadWithoutHashThatIsNoBundleIsDeleted) {
    server->Inject([](const std::string&, int) -> std::optional<HttpResponse> {
        HttpResponse r;
        r.body = "garbage";
        return r;
    });
    loader->SetAssetVersion("7");
    auto wait = loader->LoadRemote("remote/manifest");
    ASSERT_TRUE(Run(wait));
    EXPECT_EQ(wait->Error(), "The asset at: remote/manifest in cache is not an asset bundle.");
    // A file fetched without a hash is stored under its plain name, with no hash suffix.
    EXPECT_FALSE(fs::exists(Zemble::Application::persistentDataPath() + "/AssetCache/remote/manifest"));
    EXPECT_EQ(server->Requests("remote/manifest"), 1);
}

TEST_F(DownloadsTest, UpdateOnlyTasksWriteWithoutOpeningUnlessALoadJoins) {
    auto update = loader->UpdateBundle(Name(3), Hash(3));
    ASSERT_TRUE(Run(update));
    EXPECT_EQ(update->Error(), "");
    EXPECT_TRUE(fs::exists(CachedFile(3)));
    // The file is on disk but the bundle is not in memory, which is what separates an update from
    // a load.
    EXPECT_EQ(Zemble::AssetBundle::FindLoaded(Name(3)), nullptr);
    EXPECT_TRUE(loader->Tasks().empty());
    // Present now: a finished update without a task, and a load opens the local copy.
    auto present = loader->UpdateBundle(Name(3), Hash(3));
    // Already over without an Update, since there was nothing to fetch.
    EXPECT_FALSE(present->keepWaiting());
    EXPECT_EQ(present->Task(), nullptr);
    // The hash is checked before the cache, so a default hash is refused although this bundle is
    // present.
    EXPECT_EQ(loader->UpdateBundle(Name(3), Zemble::Hash128())->Error(), "Bundle hash is invalid.");

    // A load that arrives while the update runs shares its task, which then opens the bundle.
    auto update4 = loader->UpdateBundle(Name(4), Hash(4));
    auto load4 = loader->Load(Name(4), Hash(4), false);
    EXPECT_EQ(load4->Task(), update4->Task());
    EXPECT_EQ(loader->Tasks().size(), 1u);
    ASSERT_TRUE(Run(load4));
    ASSERT_NE(load4->AssetBundle(), nullptr);
    // Both callers were served by one transfer.
    EXPECT_EQ(server->Requests(Name(4)), 1);
}

// An empty address makes every remote path empty. The tries still run and fail one by one, and
// they are counted by start events because no request reaches the server.
TEST_F(DownloadsTest, AnEmptyDownloadAddressFailsLikeAnyOtherDownload) {
    loader->SetDownloadingURL("");
    EXPECT_EQ(loader->GetRemotePath(Name(0), "x"), "");
    auto wait = loader->Load(Name(0), Hash(0), false);
    ASSERT_TRUE(Run(wait));
    // Tests for a prefix: rfind from position 0 returns 0 when the text starts that way. The two
    // spaces surround the empty address, and the rest depends on the transport's own message.
    EXPECT_EQ(wait->Error().rfind("http load error:  ", 0), 0u) << wait->Error();
    EXPECT_EQ(started.size(), 7u);
}

TEST_F(DownloadsTest, ALeftOverTemporaryFileIsNeverTakenForTheBundle) {
    // What a write torn by a crash leaves behind: only the temporary file.
    WriteText(CachedFile(5) + ".download", ReadText(store.BundleFile(Name(5))).substr(0, 10));
    // The lookup goes by the final name, so ten bytes under the temporary name do not count as a
    // cached bundle.
    EXPECT_FALSE(loader->IsLocalCached(Name(5), Hash(5)));
    auto wait = loader->Load(Name(5), Hash(5), false);
    ASSERT_NE(wait->Task(), nullptr) << "downloaded again";
    ASSERT_TRUE(Run(wait));
    EXPECT_NE(wait->AssetBundle(), nullptr);
    EXPECT_EQ(ReadText(CachedFile(5)), ReadText(store.BundleFile(Name(5))));
    EXPECT_FALSE(fs::exists(CachedFile(5) + ".download"));
}
