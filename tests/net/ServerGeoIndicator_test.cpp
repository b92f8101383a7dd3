/*
 * Checks that the indicator can be added to a game object and found again by type, and that its
 * static hook takes values; the engine is reset before and after to isolate the test.
 */
#include <gtest/gtest.h>

#include "net/ServerGeoIndicator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"

TEST(ServerGeoIndicator, IsAComponentWhoseHookAcceptsItsValuesAndDoesNothing) {
    Zemble::Engine::Reset();
    auto* object = Zemble::GameObject::Create("Indicator");
    auto* indicator = object->AddComponent<ServerGeoIndicator>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(object->GetComponent<ServerGeoIndicator>(), indicator);
    ServerGeoIndicator::OnServerGeoMsg(1, 2, Zemble::Vector3(1, 2, 3), 0.5f, 3, 4, 0.25f, 0.75f);
    EXPECT_EQ(ServerGeoIndicator::StaticType().name(), "ServerGeoIndicator");
    Zemble::Engine::Reset();
}
