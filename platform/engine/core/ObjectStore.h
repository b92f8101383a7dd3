#pragma once
// ObjectStore: the engine's table of live objects (engine use). Gives out instance ids, finds
// objects by id, owns the objects handed to the engine and runs the deferred destroys.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Zemble {

class ObjectStore {
public:
    static int Register(Object* object);
    static void Unregister(Object* object);
    static Object* Find(int instanceId);
    static std::vector<Object*> All();

    static void Own(std::unique_ptr<Object> object);
    // Deletes an owned object (no-op for one the store does not own), or keeps it until the
    // outermost script call returns when one is running (see ScriptCallScope).
    static void Free(Object* object);
    // The same for storage held elsewhere (components inside their game object).
    static void Release(std::unique_ptr<Object> object);
    // Marks a torn-down object dead: every handle reads it as destroyed and finds no longer
    // see it, whether or not its storage is gone yet.
    static void Retire(Object* object);
    // Deletes the storage kept while script calls ran (ScriptCallScope's outermost close).
    static void ReleaseKept();
    // How many destroyed objects keep their storage now.
    static std::size_t KeptCount();

    static void ScheduleDestroy(Object* object, double dueGameTime);
    // Destroys every scheduled object whose due time has come.
    static void RunDeferredDestroys();
    // Destroys every remaining object (engine reset).
    static void DestroyAll();
};

} // namespace Zemble
