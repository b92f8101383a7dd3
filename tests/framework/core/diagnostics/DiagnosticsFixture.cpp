/*
 * Registers the probe component in one source file, apart from the shared header.
 */
#include "DiagnosticsFixture.h"

ZEMBLE_REGISTER_COMPONENT(DiagTest::GuiProbe)
