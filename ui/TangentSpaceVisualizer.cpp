/*
 * Draws a mesh's normals, tangents and binormals as debug lines through a callback that is
 * registered only while the component is enabled. The mesh and its arrays are fetched anew on each
 * draw, so a swapped mesh shows up without further calls.
 */
#include "ui/TangentSpaceVisualizer.h"

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/DebugLines.h"
#include "platform/engine/render/DebugOverlay.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

ZEMBLE_REGISTER_COMPONENT(TangentSpaceVisualizer, ZEMBLE_FIELD(offset), ZEMBLE_FIELD(scale), ZEMBLE_FIELD(showTangent),
                          ZEMBLE_FIELD(showBinormal))

void TangentSpaceVisualizer::OnEnable() {
    // The callback captures this, so OnDisable has to unregister it before the object goes away.
    Zemble::DebugOverlay::Register(this, [this](bool) { DrawOverlay(); });
}

void TangentSpaceVisualizer::OnDisable() { Zemble::DebugOverlay::Unregister(this); }

void TangentSpaceVisualizer::DrawOverlay() {
    Zemble::Mesh* mesh = nullptr;
    if (auto* skinned = GetComponent<Zemble::SkinnedMeshRenderer>()) mesh = skinned->sharedMesh.get();
    // Also reached when a skinned renderer exists but has no mesh.
    if (!mesh)
        if (auto* filter = GetComponent<Zemble::MeshFilter>()) mesh = filter->sharedMesh.get();
    if (!mesh) return;
    const auto& positions = mesh->vertices();
    const auto& normals = mesh->normals();
    const auto& tangents = mesh->tangents();
    for (std::size_t i = 0; i < positions.size() && i < normals.size(); ++i) {
        const Zemble::Vector3 n = normals[i];
        const Zemble::Vector3 q = positions[i] + n * offset;
        Zemble::DebugLines::DrawLine(q, q + n * scale, Zemble::Color::blue);
        // Meshes without tangents still get their normals drawn.
        if (i >= tangents.size()) continue;
        const Zemble::Vector3 t(tangents[i].x, tangents[i].y, tangents[i].z);
        if (showTangent) Zemble::DebugLines::DrawLine(q, q + t * scale, Zemble::Color::green);
        // The tangent's w carries the handedness: normal (0,0,1) and tangent (1,0,0) give (0,1,0),
        // and w = -1 turns it to (0,-1,0).
        if (showBinormal)
            Zemble::DebugLines::DrawLine(q, q + Zemble::Vector3::Cross(n, t) * tangents[i].w * scale, Zemble::Color::red);
    }
}
