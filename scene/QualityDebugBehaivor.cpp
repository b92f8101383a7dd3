/*
 * Forwards each GUI pass to the window's static drawing code.
 */
#include "scene/QualityDebugBehaivor.h"

#include "scene/QualityDebugWindow.h"

ZEMBLE_REGISTER_COMPONENT(QualityDebugBehaivor)

void QualityDebugBehaivor::OnGUI() { QualityDebugWindow::OnGUI(); }
