#include "platform/engine/assets/PendingFills.h"

namespace Zemble {

std::mutex& PendingFills::Lock() {
    // One for all textures: fills and settling are short, and a lock per texture would cost
    // every texture its size.
    static std::mutex lock;
    return lock;
}

} // namespace Zemble
