#pragma once
// What an attachment needs of the UI model display that shows it. The display lives in the
// game UI above this layer and derives from this.
#include "platform/engine/core/ScriptBehaviour.h"

namespace Game {

class GameObjectAttach;

class UI3DModelBase : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UI3DModelBase, Zemble::ScriptBehaviour)
public:
    // Removes the attachment from the model's registry when present.
    virtual void ClearGameObjectAttach(GameObjectAttach* attach) = 0;
    // Registers the attachment with the model once.
    virtual void RefreshGameObjectAttach(GameObjectAttach* attach) = 0;
    // Takes the renderers below the attachment that the model does not know yet.
    virtual void RefreshGameObjectRenderers(GameObjectAttach* attach) = 0;
};

} // namespace Game
