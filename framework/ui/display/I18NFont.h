#pragma once
// I18NFont: the data asset that names the font asset of each language for a text.
#include <vector>

#include "framework/assets/AssetID.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/input/SystemLanguage.h"

namespace Takrel {

struct FontEntry {
    Zemble::SystemLanguage Language = Zemble::SystemLanguage::Unknown;
    AssetID Asset;
};

class I18NFont : public Zemble::ScriptableObject {
public:
    std::vector<FontEntry> entries;

    // The first entry's asset for the language; the empty asset ID without one.
    AssetID FindFont(Zemble::SystemLanguage language) const;
};

} // namespace Takrel
