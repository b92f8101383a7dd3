#include "framework/ui/display/I18NFont.h"

namespace Takrel {

AssetID I18NFont::FindFont(Zemble::SystemLanguage language) const {
    for (const FontEntry& entry : entries)
        if (entry.Language == language) return entry.Asset;
    return AssetID::Empty;
}

} // namespace Takrel
