#include "framework/ui/display/I18NCatalog.h"

#include "framework/assets/AssetIDFieldCodec.h"
#include "framework/ui/display/I18NFont.h"

namespace {
// Both tables' entries are stored as {"Language": number, "Asset": asset id}.
template <class Entry>
struct EntryCodec {
    static nlohmann::json Write(const Entry& value, const Zemble::SerializeContext& c) {
        return {{"Language", static_cast<int>(value.Language)},
                {"Asset", Zemble::FieldCodec<Takrel::AssetID>::Write(value.Asset, c)}};
    }
    static void Read(const nlohmann::json& json, Entry& value, const Zemble::SerializeContext& c) {
        Zemble::SkipUnknownMembers(json, {"Language", "Asset"});
        Entry out;
        if (json.contains("Language")) Zemble::FieldCodec<Zemble::SystemLanguage>::Read(json["Language"], out.Language, c);
        if (json.contains("Asset")) Zemble::FieldCodec<Takrel::AssetID>::Read(json["Asset"], out.Asset, c);
        value = std::move(out);
    }
    static void Copy(const Entry& from, Entry& to, const Zemble::CloneContext&) { to = from; }
};
} // namespace

template <>
struct Zemble::FieldCodec<Takrel::CatalogEntry> : EntryCodec<Takrel::CatalogEntry> {};
template <>
struct Zemble::FieldCodec<Takrel::FontEntry> : EntryCodec<Takrel::FontEntry> {};

namespace Takrel {

std::pair<AssetID, bool> I18NCatalog::FindCatalog(Zemble::SystemLanguage language) const {
    for (const CatalogEntry& entry : entries)
        if (entry.Language == language) return {entry.Asset, true};
    return {AssetID::Empty, false};
}

void I18NCatalog::RegisterTypes() {
    using SO = Zemble::ScriptableObject;
    if (SO::FindType("I18NCatalog")) return;
    SO::RegisterType<I18NCatalog>("I18NCatalog", {SO::MakeField("entries", &I18NCatalog::entries)});
    SO::RegisterType<I18NFont>("I18NFont", {SO::MakeField("entries", &I18NFont::entries)});
}

namespace {
[[maybe_unused]] const bool registered = (I18NCatalog::RegisterTypes(), true);
}

} // namespace Takrel
