#pragma once
// I18N: the process-wide localisation service. It holds the current language, the catalog table
// the scripts set, the active message catalog (none: every look-up returns its source text),
// the look-ups, and the ordered listeners told when the language or its catalog changed.
// Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AssetID.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/input/SystemLanguage.h"
#include "platform/gettext/MoCatalog.h"

namespace Takrel {

class I18NCatalog;
class Logger;

class I18N {
public:
    struct Listener {
        std::function<void()> callback;
        bool listed = true;
    };
    // The opaque handle a registrant gets back.
    using ListenHandle = std::shared_ptr<Listener>;
    using Args = std::span<const Zemble::FormatArg>;

    // The first read resolves "Unknown" to the device language and keeps it.
    static Zemble::SystemLanguage Language();
    // A value equal to the stored one (unresolved) does nothing once a change has run for it;
    // another one, or the device language the first read stored, runs the change.
    static void SetLanguage(Zemble::SystemLanguage value);
    static I18NCatalog* Catalog();
    static void SetCatalog(I18NCatalog* catalog);

    // Parses the whole buffer and makes it the active catalog; tells no listeners. Throws
    // Zemble::FormatException for bytes the reader rejects, keeping the previous catalog.
    static void LoadMO(std::span<const uint8_t> bytes);
    static bool HasCatalog();

    static std::string GetString(std::string_view text);
    static std::string GetString(std::string_view text, Args args);
    static std::string GetPluralString(std::string_view text, std::string_view pluralText, int64_t n);
    static std::string GetPluralString(std::string_view text, std::string_view pluralText, int64_t n, Args args);
    static std::string GetParticularString(std::string_view context, std::string_view text);
    static std::string GetParticularString(std::string_view context, std::string_view text, Args args);
    static std::string GetParticularPluralString(std::string_view context, std::string_view text,
                                                 std::string_view pluralText, int64_t n);
    static std::string GetParticularPluralString(std::string_view context, std::string_view text,
                                                 std::string_view pluralText, int64_t n, Args args);

    static ListenHandle ListenLanguageChanged(std::function<void()> callback);
    // Throws Zemble::InvalidOperationException for a handle no longer listed.
    static void UnlistenLanguageChanged(const ListenHandle& handle);

    // Back to the state of a fresh process (tests, restart).
    static void Reset();

private:
    static void ChangeLanguage();
    static void LoadCatalog(Zemble::SystemLanguage language, const AssetID& asset);
    static void NotifyLanguageChanged();
    static Logger& Log();
};

} // namespace Takrel
