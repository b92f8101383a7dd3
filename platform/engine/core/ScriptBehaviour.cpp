/*
 * Ties a script component's live state to the frame lists and to its coroutines: it joins the
 * lists when enabled, leaves them when disabled, destroyed or destructed, and passes coroutine
 * calls to CoroutineRunner with itself as owner.
 */
#include "platform/engine/core/ScriptBehaviour.h"

#include "platform/engine/core/CoroutineRunner.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameLists.h"
#include "platform/engine/core/GameObject.h"

namespace Zemble {

ZEMBLE_REGISTER_COMPONENT(ScriptBehaviour)

ScriptBehaviour::~ScriptBehaviour() { FrameLists::Leave(this); }

CoroutineHandle ScriptBehaviour::StartCoroutine(Coroutine routine) {
    // gameObject() is tested for null before the calls through it. The component's own enabled
    // state is not asked, so a disabled component on an active object may still start routines.
    if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy() || gameObject()->isTemplate()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return CoroutineHandle();
    }
    return CoroutineRunner::Start(this, std::move(routine));
}

void ScriptBehaviour::StopCoroutine(const CoroutineHandle& handle) { CoroutineRunner::Stop(handle); }

void ScriptBehaviour::StopAllCoroutines() { CoroutineRunner::StopAll(this); }

void ScriptBehaviour::EngineEnabled() {
    FrameLists::Join(this);
}

void ScriptBehaviour::EngineDisabled(bool hierarchy) {
    FrameLists::Leave(this);
    // Deactivating the game object ends its routines; disabling only the component does not.
    if (hierarchy) CoroutineRunner::StopAll(this);
}

void ScriptBehaviour::EngineDestroyed() {
    FrameLists::Leave(this);
    CoroutineRunner::StopAll(this);
}

} // namespace Zemble
