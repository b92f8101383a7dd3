/*
 * Writes three keyword names into the table that RendererMaterialCache reads when it switches a
 * variant's keywords on.
 */
#include "render/materials/ShaderKeywordExtensions.h"

#include "render/materials/ShaderKeywords.h"

namespace Takrel {

void ShaderKeywordExtensions::Initialize() {
    ShaderKeywords::SetKeywordName(MainColor, "ENABLE_MAIN_COLOR");
    ShaderKeywords::SetKeywordName(TintColor, "ENABLE_TINT_COLOR");
    ShaderKeywords::SetKeywordName(Rim, "ENABLE_RIM");
}

} // namespace Takrel
