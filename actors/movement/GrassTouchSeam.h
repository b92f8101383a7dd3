#pragma once
// What moveable objects need of the terrain's grass-touch effect: one shared effect that
// bends grass round registered transforms. The terrain effects live in a higher layer, which
// installs the factory here when it starts; without it no effect exists and grass touch is a
// no-op.
#include <functional>
#include <memory>

namespace Zemble {
class Transform;
}

namespace Takrel {

class GrassTouchSeam {
public:
    class Effect {
    public:
        virtual ~Effect() = default;
        virtual void AddToucher(Zemble::Transform* toucher) = 0;
        virtual void RemoveToucher(Zemble::Transform* toucher) = 0;
        virtual void Clear() = 0;
    };
    // Makes a new effect and registers it with the terrain effects (null when there are none).
    using Create = std::function<std::shared_ptr<Effect>()>;
    // Unregisters an effect made by Create.
    using Remove = std::function<void(Effect&)>;

    static void Install(Create create, Remove remove) {
        Hooks().create = std::move(create);
        Hooks().remove = std::move(remove);
    }
    static void Uninstall() { Install(nullptr, nullptr); }
    static std::shared_ptr<Effect> MakeEffect() { return Hooks().create ? Hooks().create() : nullptr; }
    static void RemoveEffect(Effect& effect) {
        if (Hooks().remove) Hooks().remove(effect);
    }

private:
    struct Installed {
        Create create;
        Remove remove;
    };
    static Installed& Hooks() {
        static Installed installed;
        return installed;
    }
};

} // namespace Takrel
