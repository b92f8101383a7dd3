#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/movement/GrassTouchSeam.h"
#include "app/startup/GrassTouchInstall.h"
#include "app/startup/HostStartup.h"
#include "devtools/RuntimeGUIResMgr.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "scene/RuntimeSceneDriver.h"
#include "render/modules/BoundsCullings.h"
#include "render/modules/Effects.h"
#include "render/modules/SRPActors.h"
#include "render/modules/SceneObjBoundsCullings.h"
#include "render/modules/cluster/Clusters.h"
#include "render/modules/lod/LODs.h"
#include "render/modules/terrain/TerrainDetailTouchEffect.h"
#include "render/modules/terrain/TerrainEffects.h"
#include "render/modules/terrain/Terrains.h"
#include "render/pipeline/Executers.h"
#include "render/pipeline/IExecute.h"
#include "render/pipeline/PipelineModules.h"
#include "ui/HUDDraw.h"

using namespace Vesk::Rendering::SRP;

TEST(HostStartupTest, RenderModulesRunAsStepsInTheEnginesOrder) {
    Zemble::Application::SetIsPlaying(true);
    HostStartup::RunRenderLoadHooks();
    std::vector<IExecute*> order;
    for (const auto& item : Executers::Instance().items())
        if (item.executer) order.push_back(item.executer);
    const std::vector<IExecute*> expected = {
        &Modules::Effects::Instance(), &Modules::BoundsCullings::Instance(), &Modules::SceneObjBoundsCullings::Instance(),
        &Modules::SRPActors::Instance(), &LOD::LODs::Instance(), &Terrain::Terrains::Instance(),
        &Cluster::Clusters::Instance()};
    EXPECT_EQ(order, expected);
    // The game UI's HUD step is entered in the pipeline's table by the same start-up.
    EXPECT_EQ(PipelineModules::Get().hudDraw, &HUDDraw::Instance());
}

TEST(HostStartupTest, TheDeveloperSceneLoaderAddsTheSceneDriverWhoseTemplatesComeFromTheDevelopmentBundles) {
    Zemble::FrameStepper frames;
    HostStartup::Install();
    ASSERT_TRUE(RuntimeGUIResMgr::addSceneDriver);
    ASSERT_TRUE(Takrel::RuntimeSceneDriver::loadGameObject);
    // No development bundle is loaded: the loader reports the template missing.
    EXPECT_EQ(Takrel::RuntimeSceneDriver::loadGameObject("scenes_prefab", "CameraFollow.prefab"), nullptr);
    Zemble::Ref<Zemble::GameObject> main(Zemble::GameObject::Create("Main"));
    RuntimeGUIResMgr::addSceneDriver(main.get());
    EXPECT_NE(main->GetComponent<Takrel::RuntimeSceneDriver>(), nullptr);
}

TEST(HostStartupTest, MoveableObjectsGrassTouchReachesTheTerrainsTouchEffect) {
    Zemble::FrameStepper frames;
    Takrel::GrassTouchInstall::Run();
    std::shared_ptr<Takrel::GrassTouchSeam::Effect> effect = Takrel::GrassTouchSeam::MakeEffect();
    ASSERT_TRUE(effect);
    std::vector<Terrain::ITerrainEffect*> touches;
    Terrain::TerrainEffects::Instance().CollectByType(Terrain::TerrainEffectType::Touch, touches);
    ASSERT_EQ(touches.size(), 1u);
    auto* touch = dynamic_cast<Terrain::TerrainDetailTouchEffect*>(touches[0]);
    ASSERT_NE(touch, nullptr);
    Zemble::Ref<Zemble::GameObject> walker(Zemble::GameObject::Create("Walker"));
    effect->AddToucher(walker->transform());
    ASSERT_EQ(touch->touchers.size(), 1u);
    effect->RemoveToucher(walker->transform());
    EXPECT_TRUE(touch->touchers.empty());
    Takrel::GrassTouchSeam::RemoveEffect(*effect);
    touches.clear();
    Terrain::TerrainEffects::Instance().CollectByType(Terrain::TerrainEffectType::Touch, touches);
    EXPECT_TRUE(touches.empty()) << "a removed effect leaves the terrain effects";
    Takrel::GrassTouchSeam::Uninstall();
}
