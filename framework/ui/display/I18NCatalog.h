#pragma once
// I18NCatalog: the data asset that says which message catalog (a text asset holding MO bytes)
// serves which language. Several entries may name one language; the first counts.
#include <utility>
#include <vector>

#include "framework/assets/AssetID.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/input/SystemLanguage.h"

namespace Takrel {

struct CatalogEntry {
    Zemble::SystemLanguage Language = Zemble::SystemLanguage::Unknown;
    AssetID Asset;
};

class I18NCatalog : public Zemble::ScriptableObject {
public:
    std::vector<CatalogEntry> entries;

    // The first entry's asset for the language and true; the empty asset ID and false without one.
    std::pair<AssetID, bool> FindCatalog(Zemble::SystemLanguage language) const;

    // Registers the asset types I18NCatalog and I18NFont with their "entries" (once).
    static void RegisterTypes();
};

} // namespace Takrel
