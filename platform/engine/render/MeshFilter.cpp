/*
 * Registers the mesh filter component with sharedMesh as its listed field.
 */
#include "platform/engine/render/MeshFilter.h"

#include "platform/engine/assets/Mesh.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::MeshFilter, ZEMBLE_FIELD(sharedMesh))
