/*
 * Creates the controller once, in a function-local static that C++ initialises thread-safely on
 * first call.
 */
#include "framework/core/AudioDummyController.h"

namespace Takrel {

const std::shared_ptr<AudioDummyController>& AudioDummyController::Default() {
    static const std::shared_ptr<AudioDummyController> instance = std::make_shared<AudioDummyController>(Token{});
    return instance;
}

} // namespace Takrel
