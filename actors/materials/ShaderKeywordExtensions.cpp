/*
 * Gives three keyword identifiers their shader keyword names through ShaderKeywords, in one call
 * to Initialize.
 */
#include "actors/materials/ShaderKeywordExtensions.h"

#include "actors/materials/ShaderKeywords.h"

namespace Takrel {

void ShaderKeywordExtensions::Initialize() {
    ShaderKeywords::SetKeywordName(MainColor, "ENABLE_MAIN_COLOR");
    ShaderKeywords::SetKeywordName(TintColor, "ENABLE_TINT_COLOR");
    ShaderKeywords::SetKeywordName(Rim, "ENABLE_RIM");
}

} // namespace Takrel
