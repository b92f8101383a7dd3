/*
 * Registers the recording component with the engine and builds game objects that carry it.
 */
#include "support/EngineTestSupport.h"

#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(EngineTests::Recorder, ZEMBLE_FIELD(label))

namespace EngineTests {

Zemble::GameObject* MakeRecorded(const std::string& name, const std::string& label, Zemble::GameObject* parent) {
    auto* go = Zemble::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    bool wasActive = go->activeSelf();
    // Inactive while the Recorder is added, so the label is set before the object is activated
    // again.
    go->SetActive(false);
    go->AddComponent<Recorder>()->label = label;
    go->SetActive(wasActive);
    return go;
}

} // namespace EngineTests
