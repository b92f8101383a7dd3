#pragma once
// The facade's load objects: wait objects a routine yields on, each also stepped once per frame
// by the asset facade until its step returns false. Error is empty unless the load failed.
#include <string>

#include "platform/engine/core/Coroutine.h"

namespace Takrel {

class WaitLoadAsset : public Zemble::CustomYieldInstruction {
public:
    const std::string& Error() const { return error_; }
    // True: step me again next frame.
    virtual bool Update() = 0;

protected:
    std::string error_;
};

} // namespace Takrel
