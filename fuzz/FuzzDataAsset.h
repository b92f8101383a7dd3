#pragma once
// A data-asset document read the way a bundle reads it, for the targets whose input is one:
// references resolved by the target's own table. A refusal must always say why.
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/ScriptableObject.h"

namespace FuzzSupport {

// The asset made from the document when it is a T, else null (not JSON, refused, another type).
template <class T>
T* ReadDataAsset(const std::string& text, Zemble::Object* (*resolve)(const nlohmann::json&)) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return nullptr;
    Zemble::SerializeContext context;
    context.readObject = resolve;
    std::string error;
    Zemble::ScriptableObject* made = Zemble::ScriptableObject::CreateFromJson(document, context, error);
    if (!made && error.empty()) std::abort();
    T* asset = dynamic_cast<T*>(made);
    if (made && !asset) Zemble::Object::DestroyImmediate(made);
    return asset;
}

} // namespace FuzzSupport
