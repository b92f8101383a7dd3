#include "framework/ui/RichTextGroup.h"

namespace Takrel {

void RichTextGroup::ClearPool() { pooled_ = 0; }

} // namespace Takrel
