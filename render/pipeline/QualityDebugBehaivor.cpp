/*
 * Registers a component whose OnGUI hands over to QualityDebugWindow::OnGUI.
 */
#include "render/pipeline/QualityDebugBehaivor.h"

#include "render/pipeline/QualityDebugWindow.h"

ZEMBLE_REGISTER_COMPONENT(QualityDebugBehaivor)

void QualityDebugBehaivor::OnGUI() { QualityDebugWindow::OnGUI(); }
