#include <gtest/gtest.h>

#include <vector>

#include "app/startup/HostStartup.h"
#include "platform/engine/core/Application.h"
#include "render/modules/BoundsCullings.h"
#include "render/modules/Effects.h"
#include "render/modules/SRPActors.h"
#include "render/modules/SceneObjBoundsCullings.h"
#include "render/modules/cluster/Clusters.h"
#include "render/modules/lod/LODs.h"
#include "render/modules/terrain/Terrains.h"
#include "render/pipeline/Executers.h"
#include "render/pipeline/IExecute.h"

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
}
