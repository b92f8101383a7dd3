#pragma once
// Services of the layers above the game UI (materials, object names), installed by start-up
// once they exist. Each is a callable with a default, so the UI works on its own.
#include <functional>
#include <string>

namespace Zemble {
class Object;
}

class GameUIServices {
public:
    using ObjectName = std::function<std::string(Zemble::Object*)>;

    // The name used to key shared orders; by default the object's own name.
    static std::string objectName(Zemble::Object* obj);
    static void SetObjectName(ObjectName provider);
    // Back to the defaults.
    static void Reset();

private:
    static ObjectName& NameProvider();
};
