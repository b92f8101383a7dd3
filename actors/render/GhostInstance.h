#pragma once
// One baked afterimage: its own mesh and material, where it is drawn, its alpha and its age.
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Matrix4x4.h"

class GhostInstance {
public:
    GhostInstance(Zemble::Mesh* mesh, Zemble::Material* material, const Zemble::Matrix4x4& matrix, float alpha, float birthTime,
                  float lifetime)
        : mesh(mesh), material(material), matrix(matrix), alpha(alpha), birthTime(birthTime), lifetime(lifetime) {}
    // Destroys the mesh and the material and clears the values.
    void Release();

    Zemble::Ref<Zemble::Mesh> mesh;
    Zemble::Ref<Zemble::Material> material;
    Zemble::Matrix4x4 matrix;
    float alpha;
    float birthTime;  // real time since start-up
    float lifetime;
};
