#pragma once
// What moveable objects need of the terrain's grass-touch effect: one shared effect that
// bends grass round registered transforms. The terrain effects live in a higher layer, whose
// factory comes in the actors' services table (ActorServices); without it no effect exists and
// grass touch is a no-op.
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

    static std::shared_ptr<Effect> MakeEffect();
    static void RemoveEffect(Effect& effect);
};

} // namespace Takrel
