/*
 * Supplies two callbacks that wrap a terrain touch effect behind the actors' interface: the maker
 * creates and registers one, the remover unregisters it.
 */
#include "app/startup/GrassTouchInstall.h"

#include <memory>

#include "actors/ActorServices.h"
#include "actors/movement/GrassTouchSeam.h"
#include "render/modules/terrain/TerrainDetailTouchEffect.h"
#include "render/modules/terrain/TerrainEffects.h"

namespace Takrel {

namespace {

using Vesk::Rendering::SRP::Terrain::TerrainDetailTouchEffect;
using Vesk::Rendering::SRP::Terrain::TerrainEffects;

class TouchEffect : public GrassTouchSeam::Effect {
public:
    void AddToucher(Zemble::Transform* toucher) override { effect.AddToucher(toucher); }
    void RemoveToucher(Zemble::Transform* toucher) override { effect.RemoveToucher(toucher); }
    void Clear() override { effect.ClearTouchers(); }
    TerrainDetailTouchEffect effect;
};

} // namespace

void GrassTouchInstall::Fill(ActorServices& table) {
    table.makeGrassTouchEffect = [] {
        auto made = std::make_shared<TouchEffect>();
        // What gets registered is the address of a member inside the shared wrapper, so the
        // remover has to be called while a shared pointer still keeps that wrapper alive.
        TerrainEffects::Instance().AddEffect(&made->effect);
        return std::shared_ptr<GrassTouchSeam::Effect>(made);
    };
    table.removeGrassTouchEffect = [](GrassTouchSeam::Effect& effect) {
        // Gets back to the wrapper to pass the same address as at registration; an Effect of
        // another class is ignored.
        if (auto* touch = dynamic_cast<TouchEffect*>(&effect)) TerrainEffects::Instance().RemoveEffect(&touch->effect);
    };
}

} // namespace Takrel
