/*
 * Guards access to a read-back's data and error through the state its copies share.
 */
#include "platform/engine/render/AsyncReadbackRequest.h"

namespace Zemble {

const std::string& AsyncReadbackRequest::error() const {
    // A reference is returned, so an empty request needs a string that outlives the call.
    static const std::string none;
    return state_ ? state_->error : none;
}

void AsyncReadbackRequest::CheckReadable(size_t elementSize) const {
    if (!state_) throw InvalidOperationException("GetData on an empty read-back request");
    if (!state_->done) throw InvalidOperationException("GetData before the read-back request is done");
    if (state_->hasError) throw InvalidOperationException("GetData on a failed read-back request: " + state_->error);
    // 10 bytes read as 4-byte elements leave 2 over and throw; 0 bytes pass.
    if (state_->data.size() % elementSize != 0)
        throw ArgumentException("the read-back's " + std::to_string(state_->data.size()) + " bytes are not a whole number of " +
                                std::to_string(elementSize) + "-byte elements");
}

} // namespace Zemble
