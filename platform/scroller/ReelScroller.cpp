#include "platform/scroller/ReelScroller.h"

ZEMBLE_REGISTER_COMPONENT(Reel::Scrolling::ReelCellView, ZEMBLE_FIELD(cellIdentifier))
ZEMBLE_REGISTER_COMPONENT(Reel::Scrolling::ReelScroller, ZEMBLE_FIELD(scrollPosition), ZEMBLE_FIELD(spacing))
