/*
 * Gives actor tests a shipped asset bundle, a running asset pipeline and empty object pools, so
 * that effects are loaded and lent as real instances. Set-up ships the store and starts the
 * pipeline before the pools are reset; tear-down empties the pools before the asset fixture goes.
 * Tests then step frames until a load has finished and compare the number of lent objects to find
 * leaks.
 */
#pragma once
// Actors over real pooled effect templates: a shipped store with "fx/common" holding
// "Hit.prefab" (an EffectControl of 1 s, no fade), "Bare.prefab" (no EffectControl) and
// "Arrow.prefab" (a single projectile), the pools reset per test.
#include <gtest/gtest.h>

#include <string>

#include "framework/assets/AssetID.h"
#include "support/assets/AssetTestFixture.h"
#include "framework/assets/GameObjectPool.h"
#include "framework/assets/PrefabPool.h"
#include "support/LogCapture.h"

namespace actors_test {

// A prefab needs both an entry in the bundle's list and a file under the same path. The caster's
// effect record names "Hit.prefab" in this same bundle, so renaming that prefab means changing the
// caster's text too.
inline assets_test::SourceStore FxStore() {
    assets_test::SourceStore s;
    s.bundles["fx/common"] = {"Assets/Fx/Hit.prefab", "Assets/Fx/Bare.prefab", "Assets/Fx/Arrow.prefab", "Assets/Fx/Caster.prefab"};
    s.files["Assets/Fx/Caster.prefab"] = R"({"name": "Caster", "components": [
        {"type": "ActorTriggers", "fields": {
            "halts": [{"eventName": "Hit", "haltTime": 0.1, "slowDown": 0.5}],
            "effects": [{"eventName": "Hit", "delay": 0.2, "effectAsset": {"bundleName": "fx/common", "assetName": "Hit.prefab"},
                         "isAttach": true, "stopEvent": "End"}]}},
        {"type": "ActorController", "fields": {
            "hurts": [{"Action": "Slash", "HitCount": 2, "HitInterval": "0.1|0.2", "HitPosition": 1}],
            "beHurtAttach": true}}]})";
    s.files["Assets/Fx/Hit.prefab"] = R"({"name": "Hit", "components": [{"type": "EffectControl"}]})";
    s.files["Assets/Fx/Bare.prefab"] = R"({"name": "Bare"})";
    s.files["Assets/Fx/Arrow.prefab"] =
        R"({"name": "Arrow", "components": [{"type": "EffectControl"}, {"type": "ProjectileSingle", "fields": {"speed": 10, "acceleration": 0}}]})";
    return s;
}

// Adds the extension, so names are given without it: "Hit" becomes "Hit.prefab".
inline Takrel::AssetID Fx(const std::string& name) { return Takrel::AssetID("fx/common", name + ".prefab"); }

class FxTest : public assets_test::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Ship(FxStore());
        StartPipeline();
        Takrel::GameObjectPool::Instance().Reset();
        Takrel::PrefabPool::Instance().Reset();
    }
    void TearDown() override {
        // Pooled instances come from assets, so both pools let go of them before the base class
        // takes the asset set-up down.
        Takrel::GameObjectPool::Instance().Reset();
        Takrel::PrefabPool::Instance().Reset();
        AssetsTest::TearDown();
    }
    // Steps frames of `delta` until the predicate holds (bounded).
    bool Until(const std::function<bool()>& done, double delta = Zemble::FrameStepper::kDefaultDelta) {
        return StepUntil(done, delta);
    }
    // Objects handed out and not yet given back. Zero at the end of a test means that nothing
    // leaked.
    size_t Lent() const { return Takrel::GameObjectPool::Instance().LentCount(); }
    // A member, so it captures from before SetUp until the fixture is destroyed.
    testsupport::LogCapture logs;
};

} // namespace actors_test
