#pragma once
// The pools over a shipped store (every bundle local) or a served one, with the pools, the
// game-object pool and the reference registry reset per test, engine console lines captured,
// and a bundle leak check at the end of every test: once the pools have let go of everything,
// no bundle may keep a use that nothing accounts for.
#include <string>
#include <vector>

#include "support/assets/AssetTestFixture.h"
#include "framework/assets/AssetID.h"
#include "platform/engine/base/Debug.h"

namespace pools_test {

// "actors/hero" (Hero.prefab, Other.prefab), "actors/boss" (Boss.prefab with a PoolStrategy of 5 s,
// 60 s, 5), "many/prefabs" (P00..P11.prefab), "ui/icons" (icon.png as texture and sprite,
// photo.jpg, readme.txt), "common/mat" (Hero.mat, Unlit.shader), "fonts/main" (Main.fontsettings),
// "data/cfg" (Sound.asset).
assets_test::SourceStore PoolStore();

class PoolsTest : public assets_test::AssetsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Ship (default) or serve the pool store and start the pipeline.
    virtual bool Served() const { return false; }

    // References the pipeline counts on a bundle (0 when it is not registered).
    int BundleRefs(const std::string& bundle) const;
    // Steps frames until done() holds (bounded, real sockets may be involved).
    bool Until(const std::function<bool()>& done) { return StepUntil(done); }
    // Engine console lines (errors and warnings) since the test began.
    bool ConsoleHas(const std::string& text) const;
    int ConsoleCount(const std::string& text) const;
    int LogCount(const std::string& text) const;

    assets_test::PackedStore store;
    assets_test::BundleServer* server = nullptr;
    std::vector<std::string> console;
    int consoleHandle = 0;

private:
    void LeakCheck();
    std::unique_ptr<assets_test::BundleServer> server_;
};

} // namespace pools_test
