#include "render/materials/MaterialSwitcher.h"

#include "render/materials/TakrelRenderer.h"
#include "platform/engine/core/GameObject.h"

namespace Zemble {
template <>
struct FieldCodec<MaterialSwitcher::MaterialRecord> {
    using Record = MaterialSwitcher::MaterialRecord;
    static nlohmann::json Write(const Record& v, const SerializeContext& c) {
        return nlohmann::json{{"name", v.name}, {"materials", FieldCodec<decltype(v.materials)>::Write(v.materials, c)}};
    }
    static void Read(const nlohmann::json& j, Record& v, const SerializeContext& c) {
        Zemble::SkipUnknownMembers(j, {"name", "materials"});
        Record out;
        if (j.contains("name")) FieldCodec<std::string>::Read(j["name"], out.name, c);
        if (j.contains("materials")) FieldCodec<decltype(out.materials)>::Read(j["materials"], out.materials, c);
        v = std::move(out);
    }
    static void Copy(const Record& from, Record& to, const CloneContext& c) {
        to.name = from.name;
        FieldCodec<decltype(to.materials)>::Copy(from.materials, to.materials, c);
    }
};
} // namespace Zemble

ZEMBLE_REGISTER_COMPONENT(MaterialSwitcher, ZEMBLE_FIELD(renderer), ZEMBLE_FIELD(materials))

void MaterialSwitcher::Switch(int index) {
    if (index < 0 || static_cast<size_t>(index) >= materials.size()) return;
    Apply(materials[static_cast<size_t>(index)]);
}

void MaterialSwitcher::Switch(const std::string& name) {
    for (const MaterialRecord& record : materials) {
        if (record.name == name) {
            Apply(record);
            return;
        }
    }
}

void MaterialSwitcher::Apply(const MaterialRecord& record) {
    Zemble::Renderer* target = renderer.get();
    if (!target) return;
    if (auto* wrapper = target->gameObject()->GetComponent<Takrel::TakrelRenderer>()) {
        wrapper->SetMaterials(record.materials);
        return;
    }
    target->SetSharedMaterials(record.materials);
}
