#include "ui/HUDGraphic.h"

#include "ui/HUDContext.h"

ZEMBLE_REGISTER_COMPONENT(HUDGraphic)

void HUDGraphic::SetMaterialDirty() { HUDContext::Instance().RegisterMaterialRebuild(this); }

void HUDGraphic::SetVerticesDirty() { HUDContext::Instance().RegisterVerticesRebuild(this); }

void HUDGraphic::OnDestroy() { HUDContext::Instance().UnregisterGraphic(this); }
