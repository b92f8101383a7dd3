#pragma once
// A small world for movement tests: a stepped engine, the game's layers named, ground boxes
// and a character with a MoveableObject.
#include <string>

#include "actors/movement/MoveableObject.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/LayerMask.h"

namespace actortests {

constexpr int kWalkable = 8;
constexpr int kBigBuilding = 9;
constexpr int kSmallBuilding = 10;
constexpr int kRole = 11;
constexpr int kMainRole = 12;
constexpr int kClickable = 13;
constexpr int kWater = 4;

// The game's layer numbers are looked up by name once per process, so every test of one
// program must name them alike, before the first look-up.
inline void NameGameLayers() {
    Zemble::LayerMask::SetLayerName(kWalkable, "Walkable");
    Zemble::LayerMask::SetLayerName(kBigBuilding, "BigBuilding");
    Zemble::LayerMask::SetLayerName(kSmallBuilding, "SmallBuilding");
    Zemble::LayerMask::SetLayerName(kRole, "Role");
    Zemble::LayerMask::SetLayerName(kMainRole, "MainRole");
    Zemble::LayerMask::SetLayerName(kClickable, "Clickable");
}

class MovementWorld {
public:
    MovementWorld() { NameGameLayers(); }

    // A box whose top face lies at `top`, spanning x0..x1 and z0..z1.
    Zemble::GameObject* Ground(float x0, float x1, float z0, float z1, float top, int layer = kWalkable) {
        auto* go = Zemble::GameObject::Create("Ground");
        go->SetLayer(layer);
        go->transform()->SetPosition(Zemble::Vector3((x0 + x1) / 2, top - 0.5f, (z0 + z1) / 2));
        auto* box = go->AddComponent<Zemble::BoxCollider>();
        box->SetSize(Zemble::Vector3(x1 - x0, 1.0f, z1 - z0));
        return go;
    }

    Takrel::MoveableObject* Character(const Zemble::Vector3& at, std::string name = "Hero") {
        auto* go = Zemble::GameObject::Create(std::move(name));
        go->SetLayer(kMainRole);
        go->transform()->SetPosition(at);
        return go->AddComponent<Takrel::MoveableObject>();
    }

    Zemble::FrameStepper frames;
};

} // namespace actortests
