#pragma once
// A load object that ends with an asset (or none).
#include "framework/assets/WaitLoadAsset.h"
#include "platform/engine/core/Object.h"

namespace Takrel {

class WaitLoadObject : public WaitLoadAsset {
public:
    virtual Zemble::Object* GetObject() const = 0;
    // The asset when it is a T, else none.
    template <class T>
    T* GetObject() const { return dynamic_cast<T*>(GetObject()); }
};

} // namespace Takrel
