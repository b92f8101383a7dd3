/*
 * Stores the three optional texts of an AssetID as a JSON object and restores them. A missing text
 * is written as null and an empty one as "", so the difference that Equals sees survives the round
 * trip.
 */
#include "framework/assets/AssetIDFieldCodec.h"

namespace {

nlohmann::json OptionalText(const std::optional<std::string>& text) { return text ? nlohmann::json(*text) : nlohmann::json(); }

std::optional<std::string> ReadOptionalText(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    // A value that is neither null nor a string makes get throw.
    return it->get<std::string>();
}

} // namespace

nlohmann::json Zemble::FieldCodec<Takrel::AssetID>::Write(const Takrel::AssetID& value, const SerializeContext&) {
    return {{"bundleName", OptionalText(value.BundleNameField())},
            {"assetName", OptionalText(value.AssetNameField())},
            {"assetGUID", OptionalText(value.AssetGUIDField())}};
}

void Zemble::FieldCodec<Takrel::AssetID>::Read(const nlohmann::json& json, Takrel::AssetID& value, const SerializeContext&) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "an asset must be an object", &json);
    // Filled apart from value, so that a throw halfway leaves the caller's AssetID unchanged.
    Takrel::AssetID made;
    made.SetBundleName(ReadOptionalText(json, "bundleName"));
    made.SetAssetName(ReadOptionalText(json, "assetName"));
    made.SetAssetGUID(ReadOptionalText(json, "assetGUID"));
    value = std::move(made);
}
