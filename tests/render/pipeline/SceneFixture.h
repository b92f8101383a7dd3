#pragma once
// Boxes with lit materials for the pipeline's drawing tests: a mesh a box, drawn by a mesh
// renderer in the "Forward" pass (also "ShadowCaster" and "DepthOnly").
#include <array>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

namespace pipelinetest {

// A box of half extents `half` around `center`, four vertices a face with the face normal.
inline Zemble::Mesh* MakeBox(const Zemble::Vector3& center, const Zemble::Vector3& half) {
    using Zemble::Vector3;
    const std::array<Vector3, 6> normals{Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                         Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
    std::vector<Vector3> vertices, n;
    std::vector<int> triangles;
    for (const Vector3& normal : normals) {
        // Two axes across the face; the triangles wind clockwise seen from outside.
        Vector3 u = std::abs(normal.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = Vector3::Cross(normal, u);
        const int base = int(vertices.size());
        for (const auto& [a, b] : std::array<std::pair<float, float>, 4>{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}}) {
            Vector3 p = normal + u * a + v * b;
            vertices.push_back(center + Vector3(p.x * half.x, p.y * half.y, p.z * half.z));
            n.push_back(normal);
        }
        for (int i : {0, 2, 1, 0, 3, 2}) triangles.push_back(base + i);
    }
    auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(n);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

inline Zemble::Material* LitMaterial(const Zemble::Color& color, int renderQueue = -1) {
    Zemble::Shader* shader = Zemble::Shader::Create("Zemble/Lit");
    const Zemble::ShaderTagId lightMode("LightMode");
    shader->SetPasses({Zemble::ShaderPass{"Forward", {{lightMode, Zemble::ShaderTagId("Forward")}}, 0, {}},
                       Zemble::ShaderPass{"ShadowCaster", {{lightMode, Zemble::ShaderTagId("ShadowCaster")}}, 0, {}},
                       Zemble::ShaderPass{"DepthOnly", {{lightMode, Zemble::ShaderTagId("DepthOnly")}}, 0, {}}});
    Zemble::Material* material = Zemble::Material::Create(shader);
    material->SetColor("_Color", color);
    if (renderQueue >= 0) material->SetRenderQueue(renderQueue);
    return material;
}

inline Zemble::GameObject* MakeRenderer(const std::string& name, Zemble::Mesh* mesh, Zemble::Material* material) {
    auto* go = Zemble::GameObject::Create(name);
    go->AddComponent<Zemble::MeshFilter>()->sharedMesh = Zemble::Ref<Zemble::Mesh>(mesh);
    auto* renderer = go->AddComponent<Zemble::MeshRenderer>();
    renderer->SetSharedMaterials({Zemble::Ref<Zemble::Material>(material)});
    renderer->renderingLayerMask = 1 | 4;  // drawn by default and a shadow caster
    return go;
}

} // namespace pipelinetest
