/*
 * Forwards both calls to the functions in the ActorServices table, returning null or doing nothing
 * when the function is empty.
 */
#include "actors/movement/GrassTouchSeam.h"

#include "actors/ActorServices.h"

namespace Takrel {

std::shared_ptr<GrassTouchSeam::Effect> GrassTouchSeam::MakeEffect() {
    const Create create = ActorServices::Get().makeGrassTouchEffect;
    return create ? create() : nullptr;
}

void GrassTouchSeam::RemoveEffect(Effect& effect) {
    if (const Remove remove = ActorServices::Get().removeGrassTouchEffect) remove(effect);
}

} // namespace Takrel
