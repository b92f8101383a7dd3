/*
 * Registers the projector with its eight public fields, the frustum values as well as ignoreLayers
 * and material.
 */
#include "platform/engine/render/Projector.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Projector, ZEMBLE_FIELD(nearClipPlane), ZEMBLE_FIELD(farClipPlane),
                          ZEMBLE_FIELD(fieldOfView), ZEMBLE_FIELD(aspectRatio), ZEMBLE_FIELD(orthographic),
                          ZEMBLE_FIELD(orthographicSize), ZEMBLE_FIELD(ignoreLayers), ZEMBLE_FIELD(material))
