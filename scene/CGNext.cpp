/*
 * Polls one director each frame and starts the other when the first reaches its end.
 */
#include "scene/CGNext.h"

#include <cmath>

#include "platform/engine/base/Debug.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CGNext, ZEMBLE_FIELD(current), ZEMBLE_FIELD(next))

namespace Takrel {

void CGNext::Update() {
    if (!current || !next || !current->isPlaying()) return;
    if (std::fabs(current->time - current->duration()) < 0.0001) {
        // Stopped first, so later updates return early.
        current->Stop();
        next->Play();
        Zemble::Debug::Log("Play: " + next->gameObject()->name());
    }
}

} // namespace Takrel
