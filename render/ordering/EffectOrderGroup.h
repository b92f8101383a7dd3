#pragma once
// Sorting offsets per effect object name: every distinct name gets its own offset (0, 10, 20 ...
// wrapping to -30000 above 29999), added to the sorting orders of the object's renderers, so
// objects of one name move together and objects of different names apart. Class-wide state;
// the game's stop and restart reset the offsets.
#include <map>
#include <set>
#include <string>

namespace Zemble {
class GameObject;
}

class EffectOrderGroup {
public:
    // Adds the name's offset to every renderer below `obj`, inactive ones included. Each call
    // adds it again. A name first met without renderers is never offset afterwards.
    static void RefreshRenderOrder(Zemble::GameObject* obj);
    // Forgets the offsets; the names found without renderers stay remembered.
    static void OnGameStop();

    // Read access for tests and tools.
    static int nextOffset() { return nextOffset_; }
    static const std::set<std::string>& emptyNames() { return emptyNames_; }

private:
    static inline int nextOffset_ = 0;
    static inline std::map<std::string, int> nameOffsets_;
    static inline std::set<std::string> emptyNames_;
};
