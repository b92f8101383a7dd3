// Start-up connects the camera rig and the scene optimisation to the distance-cull registry,
// which sits in the render pipeline below them.
#include <gtest/gtest.h>

#include "render/pipeline/CameraCullObjMgr.h"
#include "scene/CameraFollow.h"
#include "scene/SceneOptimize.h"

namespace {

TEST(SceneCullHooks, TheSceneOptimisationSwitchesTheRegistryAndTheRigRefreshesIt) {
    ASSERT_TRUE(CameraFollow::refreshCameraCull);
    ASSERT_TRUE(SceneOptimize::hooks().cameraCullEnabled);
    auto& registry = CameraCullObjMgr::Instance();
    registry.Reset();
    SceneOptimize::hooks().cameraCullEnabled(false, true);
    EXPECT_FALSE(registry.isEnabled());
    SceneOptimize::hooks().cameraCullEnabled(true, false);
    EXPECT_TRUE(registry.isEnabled());
    CameraFollow::refreshCameraCull();
    EXPECT_TRUE(registry.isEnabled()) << "a refresh re-evaluates, it does not switch";
    registry.Reset();
}

} // namespace
