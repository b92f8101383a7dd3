#pragma once
// Chosen objects of a UI template by name, for scripts.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

struct BindPair {
    std::string Name;            // The name of this bind.
    Zemble::Ref<Zemble::Object> Widget; // The widget of this UI.
};

class UINameTable : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UINameTable, Zemble::ScriptBehaviour)
public:
    using Map = std::unordered_map<std::string, Zemble::Ref<Zemble::Object>>;

    // Built on first use from `binds`, which is then released. A duplicate authored name raises
    // ArgumentException and leaves `binds` in place; the pairs before it stay in the map.
    const Map& Lookup();
    // Null for a name not in the map; a null name raises ArgumentNullException.
    Zemble::Object* Find(const std::string& name);
    Zemble::Object* Find(const char* name);
    // False (and no change) for a name already in the map.
    bool Add(const std::string& name, Zemble::Object* widget);

    // The bind list; absent once the map is built.
    std::optional<std::vector<BindPair>> binds = std::vector<BindPair>();

private:
    std::unique_ptr<Map> lookup;
};

} // namespace Takrel

template <>
struct Zemble::FieldCodec<Takrel::BindPair> {
    static nlohmann::json Write(const Takrel::BindPair& value, const SerializeContext& c) {
        return {{"Name", value.Name}, {"Widget", c.WriteObject(value.Widget.get())}};
    }
    static void Read(const nlohmann::json& json, Takrel::BindPair& value, const SerializeContext& c) {
        if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a bind pair must be an object", &json);
        value.Name = json.value("Name", std::string());
        value.Widget = json.contains("Widget") ? Zemble::Ref<Zemble::Object>(c.ReadObject(json["Widget"])) : Zemble::Ref<Zemble::Object>();
    }
    static void Copy(const Takrel::BindPair& from, Takrel::BindPair& to, const CloneContext& c) {
        to.Name = from.Name;
        to.Widget = Zemble::Ref<Zemble::Object>(c.Remap(from.Widget.get()));
    }
};

template <>
struct Zemble::FieldCodec<std::optional<std::vector<Takrel::BindPair>>> {
    using V = std::optional<std::vector<Takrel::BindPair>>;
    static nlohmann::json Write(const V& value, const SerializeContext& c) {
        return value ? FieldCodec<std::vector<Takrel::BindPair>>::Write(*value, c) : nlohmann::json();
    }
    static void Read(const nlohmann::json& json, V& value, const SerializeContext& c) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        std::vector<Takrel::BindPair> pairs;
        FieldCodec<std::vector<Takrel::BindPair>>::Read(json, pairs, c);
        value = std::move(pairs);
    }
    static void Copy(const V& from, V& to, const CloneContext& c) {
        if (!from) {
            to.reset();
            return;
        }
        std::vector<Takrel::BindPair> pairs;
        FieldCodec<std::vector<Takrel::BindPair>>::Copy(*from, pairs, c);
        to = std::move(pairs);
    }
};
