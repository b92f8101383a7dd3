#pragma once
// Swaps a renderer's materials between named presets (through its renderer wrapper when the
// object has one, so they apply at the next draw).
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Renderer.h"

class MaterialSwitcher : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(MaterialSwitcher, Zemble::ScriptBehaviour)
public:
    struct MaterialRecord {
        std::string name;
        std::vector<Zemble::Ref<Zemble::Material>> materials;
        const std::string& Name() const { return name; }
    };

    // Nothing for an index outside the records.
    void Switch(int index);
    // The first record of that name; nothing when none has it.
    void Switch(const std::string& name);

    Zemble::Ref<Zemble::Renderer> renderer;
    std::vector<MaterialRecord> materials;

private:
    void Apply(const MaterialRecord& record);
};
