/*
 * Rebinds skinned parts to one skeleton by bone name, then can merge them into a single skinned
 * mesh with one material and a texture atlas. Parts are queued with AddRenderer, Bind builds the
 * bone table and points each part at it, and CombineSkinedMeshes reads the table and the rebound
 * renderers, so the calls must come in that order. The merge relies on parallel lists: weights,
 * vertex counts, texture indices and mesh parts all grow in the same part order.
 */
#include "render/materials/SkinnedMeshBinder.h"

#include "framework/core/LogSystem.h"
#include "framework/core/Logger.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/gui/TextureCombiner.h"
#include "platform/engine/math/Matrix4x4.h"

namespace Takrel {

namespace {

Logger& Log() { return LogSystem::GetLogger("SkinnedMeshBinder"); }

// The placement takes the mesh's own space to the common space in which the parts are merged.
struct MergePart {
    Zemble::Mesh* mesh;
    Zemble::Matrix4x4 placement;
};

// The parts' vertices in order, placed, with every sub-mesh's triangles in one sub-mesh.
void MergeInto(Zemble::Mesh& into, const std::vector<MergePart>& parts) {
    std::vector<Zemble::Vector3> vertices, normals;
    std::vector<Zemble::Vector2> uvs;
    std::vector<int> triangles;
    // One part without a full set of normals or UVs drops that channel for the whole result,
    // because a channel must have one entry per vertex.
    bool withNormals = true, withUvs = true;
    for (const MergePart& p : parts) {
        withNormals &= p.mesh->normals().size() == p.mesh->vertices().size();
        withUvs &= p.mesh->uv(0).size() == p.mesh->vertices().size();
    }
    for (const MergePart& p : parts) {
        // Shifts a part's indices past the vertices already added: after a first part of 100
        // vertices, index 5 of the second becomes 105.
        int base = int(vertices.size());
        for (const Zemble::Vector3& v : p.mesh->vertices()) vertices.push_back(p.placement.MultiplyPoint3x4(v));
        if (withNormals)
            for (const Zemble::Vector3& n : p.mesh->normals()) normals.push_back(p.placement.MultiplyVector(n).normalized());
        if (withUvs)
            for (const Zemble::Vector2& uv : p.mesh->uv(0)) uvs.push_back(uv);
        for (int s = 0; s < p.mesh->subMeshCount(); ++s)
            for (int index : p.mesh->GetIndices(s)) triangles.push_back(base + index);
    }
    // Beyond this count 16-bit indices no longer suffice; the format is set before the triangles
    // go in.
    if (vertices.size() > 65535) into.SetIndexFormat(Zemble::IndexFormat::UInt32);
    into.SetVertices(std::move(vertices));
    if (withNormals) into.SetNormals(std::move(normals));
    if (withUvs) into.SetUVs(0, std::move(uvs));
    into.SetTriangles(std::move(triangles));
}

} // namespace

void SkinnedMeshBinder::AddRenderer(Zemble::SkinnedMeshRenderer* renderer, std::vector<Zemble::Ref<Zemble::Transform>> bones,
                                    Zemble::Transform* root) {
    combineItems_.push_back(CombineItem{renderer, std::move(bones), root});
}

void SkinnedMeshBinder::AddRenderer(Zemble::SkinnedMeshRenderer* renderer, Zemble::Transform* root) {
    // A null renderer gets an empty bone list instead of being dereferenced. The list is taken
    // now, so a later Bind still looks up these bones' names after the renderer's own list has
    // been replaced.
    AddRenderer(renderer, renderer ? renderer->bones : std::vector<Zemble::Ref<Zemble::Transform>>{}, root);
}

// Walks the tree depth first, parent before children. The order is recorded separately because it
// becomes the bone order of the combined mesh. The bone must not be null.
void SkinnedMeshBinder::AddBones(Zemble::Transform* bone) {
    // A repeated name keeps its first bone.
    if (boneTable_.emplace(bone->name(), bone).second) boneOrder_.push_back(bone->name());
    for (Zemble::Transform* child : bone->children()) AddBones(child);
}

void SkinnedMeshBinder::Bind(Zemble::Transform* rootBone) {
    hasTable_ = true;
    // Starting afresh keeps bones of an earlier skeleton out of the table.
    boneTable_.clear();
    boneOrder_.clear();
    if (rootBone) AddBones(rootBone);
    for (CombineItem& item : combineItems_) {
        std::vector<Zemble::Ref<Zemble::Transform>> bound(item.Bones.size());
        for (size_t i = 0; i < item.Bones.size(); ++i) {
            std::string name = item.Bones[i] ? item.Bones[i]->name() : std::string();
            auto hit = boneTable_.find(name);
            // A missing bone leaves its slot null rather than shortening the list, so the mesh's
            // bone indices still point at the right slots.
            if (hit != boneTable_.end()) bound[i] = hit->second;
            else Log().LogWarning("Can not find the bone: " + name);
        }
        if (Zemble::SkinnedMeshRenderer* renderer = item.Renderer.get()) {
            renderer->bones = std::move(bound);
            renderer->rootBone = rootBone;
        }
    }
}

// Gives the position in the combined bone list, or -1. It compares transforms, not names, so a
// bone whose name was already taken by another is not found.
int SkinnedMeshBinder::IndexOfBone(const Zemble::Transform* bone) const {
    if (!bone) return -1;
    for (size_t i = 0; i < boneOrder_.size(); ++i) {
        auto hit = boneTable_.find(boneOrder_[i]);
        if (hit->second.get() == bone) return int(i);
    }
    return -1;
}

Zemble::SkinnedMeshRenderer* SkinnedMeshBinder::CombineSkinedMeshes(Zemble::GameObject* target) {
    // Without an earlier Bind there is no skeleton to merge onto.
    if (!target || !hasTable_) return nullptr;
    std::vector<Zemble::Ref<Zemble::Transform>> combinedBones;
    for (const std::string& name : boneOrder_) combinedBones.push_back(boneTable_.at(name));

    const int mainTex = Zemble::Shader::PropertyToID("_MainTex");
    std::vector<Zemble::BoneWeight> weights;
    std::vector<Zemble::Texture2D*> textures;
    std::vector<int> vertexCounts;
    std::vector<int> partTexture;  // index into textures, -1 for a part without a 2D main texture
    std::vector<MergePart> merge;
    Zemble::Material* templateMaterial = nullptr;

    for (CombineItem& item : combineItems_) {
        Zemble::SkinnedMeshRenderer* renderer = item.Renderer.get();
        Zemble::Mesh* mesh = renderer ? renderer->sharedMesh.get() : nullptr;
        if (!mesh) continue;
        // Placement first: a part that cannot be placed adds nothing, so the vertex ranges,
        // weights and atlas rectangles of the later parts stay aligned.
        Zemble::Matrix4x4 placement;
        if (item.Root) {
            auto bone = boneTable_.find(item.Root->name());
            if (bone == boneTable_.end() || !bone->second) {
                Log().LogError("The bone {0} is not existed.", item.Root->name());
                continue;
            }
            // The root is matched by name, so it may belong to another hierarchy. The part takes
            // the matching bone's position but keeps its renderer's rotation, at unit scale.
            placement = Zemble::Matrix4x4::TRS(bone->second->position(), renderer->transform()->rotation(), Zemble::Vector3::one);
        } else {
            placement = renderer->transform()->localToWorldMatrix();
        }

        const auto& partBones = renderer->bones;
        auto remap = [&](int& index, float& weight) {
            // Weights index the part's own bone list and must be rewritten for the combined one:
            // if the part's bone 1 is seventh in the walk, index 1 becomes 6.
            int mapped = index >= 0 && size_t(index) < partBones.size() ? IndexOfBone(partBones[size_t(index)].get()) : -1;
            index = mapped;
            if (mapped < 0) weight = 0.0f;  // a bone that is not in the skeleton pulls nothing
        };
        std::vector<Zemble::BoneWeight> partWeights = mesh->boneWeights();
        // Pads or trims to exactly one weight entry per vertex, which keeps later parts' weights
        // aligned.
        partWeights.resize(mesh->vertices().size());
        for (Zemble::BoneWeight w : partWeights) {
            remap(w.boneIndex0, w.weight0);
            remap(w.boneIndex1, w.weight1);
            remap(w.boneIndex2, w.weight2);
            remap(w.boneIndex3, w.weight3);
            weights.push_back(w);
        }
        int textureIndex = -1;
        if (Zemble::Material* material = renderer->sharedMaterial()) {
            if (Zemble::Texture* texture = material->GetTexture(mainTex)) {
                // The first part with a main texture of any kind supplies the material that is
                // copied for the result.
                if (!templateMaterial) templateMaterial = material;
                // A part without a 2D main texture keeps its UVs instead of taking another part's place.
                if (auto* texture2D = dynamic_cast<Zemble::Texture2D*>(texture)) {
                    textureIndex = int(textures.size());
                    textures.push_back(texture2D);
                }
            }
        }
        // Texture numbers differ from part numbers once a part has none: parts with A, nothing and
        // B record 0, -1 and 1.
        partTexture.push_back(textureIndex);
        vertexCounts.push_back(int(mesh->vertices().size()));
        merge.push_back(MergePart{mesh, placement});
        // Only merged parts lose their object; those skipped above keep theirs.
        Zemble::Object::Destroy(renderer->gameObject());
    }

    std::vector<Zemble::Matrix4x4> bindposes;
    // The inverse of each bone's current world matrix makes the present pose the bind pose,
    // matching vertices that were placed in world space.
    for (const auto& bone : combinedBones) bindposes.push_back(bone->worldToLocalMatrix());

    auto* combined = target->AddComponent<Zemble::SkinnedMeshRenderer>();
    auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
    mesh->SetName("Combined Skin Mesh");
    mesh->SetHideFlags(Zemble::HideFlags::DontSave);
    MergeInto(*mesh, merge);
    combined->sharedMesh = mesh;

    Zemble::Texture2D* atlas = nullptr;
    std::vector<Zemble::Rect> rects;
    TextureCombiner::Instance().Combine(textures, atlas, rects);

    // Vertices come in part order; part j's range is its recorded count.
    std::vector<Zemble::Vector2> uvs = mesh->uv(0);
    size_t at = 0;
    for (size_t j = 0; j < vertexCounts.size(); ++j) {
        for (int v = 0; v < vertexCounts[j] && at < uvs.size(); ++v, ++at) {
            int t = partTexture[j];
            // The skip still advances both counters, so the next part starts at its own first
            // vertex.
            if (t < 0 || size_t(t) >= rects.size()) continue;
            const Zemble::Rect& r = rects[size_t(t)];
            // Maps the part's UVs into its atlas rectangle: with x 0.5 and width 0.5, u = 0.4
            // becomes 0.4 * 0.5 + 0.5 = 0.7.
            uvs[at] = Zemble::Vector2(uvs[at].x * r.width + r.x, uvs[at].y * r.height + r.y);
        }
    }
    if (!uvs.empty()) mesh->SetUVs(0, std::move(uvs));

    if (templateMaterial) {
        // Works on a copy so that the atlas does not replace the texture in the part's own
        // material.
        Zemble::Material* material = Zemble::Material::Create(*templateMaterial);
        material->SetTexture(mainTex, atlas);
        combined->SetSharedMaterials({Zemble::Ref<Zemble::Material>(material)});
    }
    // Same order as the bindposes and the remapped weight indices; all three must change together.
    combined->bones = combinedBones;
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindposes(std::move(bindposes));
    mesh->RecalculateBounds();
    return combined;
}

} // namespace Takrel
