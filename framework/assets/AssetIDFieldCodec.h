#pragma once
// How a component field of type AssetID is stored in templates: {"bundleName", "assetName",
// "assetGUID"}; a missing or null text stays absent.
#include "framework/assets/AssetID.h"
#include "platform/engine/core/ComponentRegistry.h"

template <>
struct Zemble::FieldCodec<Takrel::AssetID> {
    static nlohmann::json Write(const Takrel::AssetID& value, const SerializeContext&);
    static void Read(const nlohmann::json& json, Takrel::AssetID& value, const SerializeContext&);
    static void Copy(const Takrel::AssetID& from, Takrel::AssetID& to, const CloneContext&) { to = from; }
};
