/*
 * Accepts every raycast point without a test and leaves the mesh empty, so it blocks unseen.
 */
#include "framework/ui/views/UIBlock.h"

#include "platform/ui/VertexHelper.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIBlock)

namespace Takrel {

bool UIBlock::IsRaycastLocationValid(const Zemble::Vector2&, const Zemble::Camera*) { return true; }
void UIBlock::OnPopulateMesh(Zemble::VertexHelper& vh) { vh.Clear(); }

} // namespace Takrel
