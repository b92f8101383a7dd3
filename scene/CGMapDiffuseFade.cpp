/*
 * Sets a global shader float to 1 on enable and 0 on disable, through an id looked up once at
 * construction.
 */
#include "scene/CGMapDiffuseFade.h"

#include "platform/engine/assets/Shader.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CGMapDiffuseFade)

namespace Takrel {

CGMapDiffuseFade::CGMapDiffuseFade() : mapDiffuseFade_(Zemble::Shader::PropertyToID("_MapDiffuseFade")) {}

void CGMapDiffuseFade::OnEnable() { Zemble::Shader::SetGlobalFloat(mapDiffuseFade_, 1.0f); }

void CGMapDiffuseFade::OnDisable() { Zemble::Shader::SetGlobalFloat(mapDiffuseFade_, 0.0f); }

} // namespace Takrel
