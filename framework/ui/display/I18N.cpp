#include "framework/ui/display/I18N.h"

#include <algorithm>

#include "framework/assets/AssetManager.h"
#include "framework/core/LogSystem.h"
#include "framework/core/Logger.h"
#include "framework/ui/display/I18NCatalog.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/input/SystemInfo.h"

namespace Takrel {
namespace {

struct State {
    std::shared_ptr<const Zemble::Gettext::MoCatalog> catalog;
    Zemble::SystemLanguage language = Zemble::SystemLanguage::Unknown;
    std::list<I18N::ListenHandle> listeners;
    Zemble::Ref<I18NCatalog> table;
    // A change has run for the stored language (false while it is only the device's, taken by
    // the first read).
    bool applied = false;
};

State& S() {
    static State state;
    return state;
}

std::string Formatted(std::string_view text, I18N::Args args) { return Zemble::FormatList(text, args); }

} // namespace

Logger& I18N::Log() { return LogSystem::GetLogger("I18N"); }

Zemble::SystemLanguage I18N::Language() {
    if (S().language == Zemble::SystemLanguage::Unknown) S().language = Zemble::SystemInfo::systemLanguage();
    return S().language;
}

void I18N::SetLanguage(Zemble::SystemLanguage value) {
    // The first read stores the device language without loading its catalog: the first write
    // of that same language still runs the change, or its texts would never be translated.
    if (value == S().language && (S().applied || value == Zemble::SystemLanguage::Unknown)) return;
    S().language = value;
    ChangeLanguage();
}

I18NCatalog* I18N::Catalog() { return S().table.get(); }
void I18N::SetCatalog(I18NCatalog* catalog) { S().table = Zemble::Ref<I18NCatalog>(catalog); }

void I18N::ChangeLanguage() {
    S().applied = true;
    I18NCatalog* table = Catalog();
    if (!table) {
        Log().LogError("Can not find i18n catalog.");
        NotifyLanguageChanged();
        return;
    }
    Zemble::SystemLanguage language = Language();
    auto [asset, found] = table->FindCatalog(language);
    if (!found) {
        Log().LogError("Can not find the language {0} in catalog table.", std::string(Zemble::SystemLanguageName(language)));
        NotifyLanguageChanged();
        return;
    }
    if (asset.IsEmpty()) {
        S().catalog.reset();
        NotifyLanguageChanged();
        return;
    }
    LoadCatalog(language, asset);
}

void I18N::LoadCatalog(Zemble::SystemLanguage language, const AssetID& asset) {
    // Not cancelled by a later change: only the load whose language is still current counts.
    AssetManager::LoadObject(asset, Zemble::TextAsset::kAssetType, [language, asset](Zemble::Object* loaded) {
        if (language != S().language) return;
        auto* text = dynamic_cast<Zemble::TextAsset*>(loaded);
        if (!text) {
            Log().LogError("Load catalog table {0} failed.", asset.ToString());
        } else {
            // A catalog the reader rejects is a failed load like a missing one: the previous
            // catalog stays and the listeners still hear of the change.
            try {
                LoadMO(text->bytes());
            } catch (const Zemble::FormatException& error) {
                Log().LogError("Load catalog table {0} failed.", asset.ToString());
                Log().LogError(error);
            }
        }
        NotifyLanguageChanged();
    });
}

void I18N::LoadMO(std::span<const uint8_t> bytes) {
    S().catalog = std::make_shared<const Zemble::Gettext::MoCatalog>(Zemble::Gettext::MoCatalog::Parse(bytes));
}

bool I18N::HasCatalog() { return S().catalog != nullptr; }

std::string I18N::GetString(std::string_view text) {
    return std::string(S().catalog ? S().catalog->GetString(text) : text);
}
std::string I18N::GetString(std::string_view text, Args args) {
    return Formatted(S().catalog ? S().catalog->GetString(text) : text, args);
}
std::string I18N::GetPluralString(std::string_view text, std::string_view pluralText, int64_t n) {
    return std::string(S().catalog ? S().catalog->GetPluralString(text, pluralText, n) : text);
}
std::string I18N::GetPluralString(std::string_view text, std::string_view pluralText, int64_t n, Args args) {
    return Formatted(S().catalog ? S().catalog->GetPluralString(text, pluralText, n) : text, args);
}
std::string I18N::GetParticularString(std::string_view context, std::string_view text) {
    return std::string(S().catalog ? S().catalog->GetParticularString(context, text) : text);
}
std::string I18N::GetParticularString(std::string_view context, std::string_view text, Args args) {
    return Formatted(S().catalog ? S().catalog->GetParticularString(context, text) : text, args);
}
std::string I18N::GetParticularPluralString(std::string_view context, std::string_view text, std::string_view pluralText,
                                            int64_t n) {
    return std::string(S().catalog ? S().catalog->GetParticularPluralString(context, text, pluralText, n) : text);
}
std::string I18N::GetParticularPluralString(std::string_view context, std::string_view text, std::string_view pluralText,
                                            int64_t n, Args args) {
    return Formatted(S().catalog ? S().catalog->GetParticularPluralString(context, text, pluralText, n) : text, args);
}

I18N::ListenHandle I18N::ListenLanguageChanged(std::function<void()> callback) {
    auto node = std::make_shared<Listener>();
    node->callback = std::move(callback);
    S().listeners.push_back(node);
    return node;
}

void I18N::UnlistenLanguageChanged(const ListenHandle& handle) {
    auto& list = S().listeners;
    auto it = std::find(list.begin(), list.end(), handle);
    if (!handle || it == list.end()) throw Zemble::InvalidOperationException("The listener is not in the language listener list.");
    (*it)->listed = false;
    list.erase(it);
}

void I18N::NotifyLanguageChanged() {
    // The walk goes over the nodes listed when it began and skips those removed meanwhile, so
    // a listener may remove itself or another one while it is called.
    std::vector<ListenHandle> nodes(S().listeners.begin(), S().listeners.end());
    for (const ListenHandle& node : nodes) {
        if (!node->listed) continue;
        try {
            node->callback();
        } catch (const std::exception& error) {
            Log().LogError(error);
        }
    }
}

void I18N::Reset() {
    for (const ListenHandle& node : S().listeners) node->listed = false;
    S() = State{};
}

} // namespace Takrel
