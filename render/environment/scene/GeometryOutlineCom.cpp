/*
 * Draws the outline from inside the render pipeline: once registered by OnEnable, Execute runs at
 * its pass, fetches what is missing through Initialize, and has UpdateBuffers bake the skinned
 * pose and upload it. The material then carries both the settings and the buffers, and a single
 * procedural draw issues one point per baked edge record. The buffers, the baked mesh and the
 * material are kept from run to run and destroyed in OnDestroy, so a disable only stops the
 * drawing. Without edge records, a skinned renderer or the shader, nothing is drawn.
 */
#include "render/environment/scene/GeometryOutlineCom.h"

#include "platform/engine/core/ValueCodecs.h"
#include <span>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/GeometryShaderCapability.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering {
ZEMBLE_RECORD(DegradedRectangle, ZEMBLE_MEMBER(vertex1), ZEMBLE_MEMBER(vertex2), ZEMBLE_MEMBER(triangle1Vertex3),
              ZEMBLE_MEMBER(triangle2Vertex3))
} // namespace Vesk::Rendering

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::GeometryOutlineCom, ZEMBLE_FIELD(enableBorder), ZEMBLE_FIELD(enableSilhouette),
                          ZEMBLE_FIELD(enableCrease), ZEMBLE_FIELD(outlineColor), ZEMBLE_FIELD(outlineWidth),
                          ZEMBLE_FIELD(outlineWidthVC), ZEMBLE_FIELD(normalBias), ZEMBLE_FIELD(zOffset), ZEMBLE_FIELD(zTest),
                          ZEMBLE_FIELD(bakedDegradedRectangles))

namespace Vesk::Rendering {

namespace {
struct Ids {
    int enableBorder = Zemble::Shader::PropertyToID("_EnableBorder");
    int enableSilhouette = Zemble::Shader::PropertyToID("_EnableSilhouette");
    int enableCrease = Zemble::Shader::PropertyToID("_EnableCrease");
    int outlineColor = Zemble::Shader::PropertyToID("_OutlineColor");
    int outlineWidth = Zemble::Shader::PropertyToID("_OutlineWidth");
    int outlineWidthVC = Zemble::Shader::PropertyToID("_OutlineWidthVC");
    int normalBias = Zemble::Shader::PropertyToID("_NormalBias");
    int zOffset = Zemble::Shader::PropertyToID("_ZOffset");
    int zTest = Zemble::Shader::PropertyToID("_ZTest");
    int degradedRectangles = Zemble::Shader::PropertyToID("_DegradedRectangles");
    int normals = Zemble::Shader::PropertyToID("_Normals");
    int uvs = Zemble::Shader::PropertyToID("_UVs");
    int colors = Zemble::Shader::PropertyToID("_Colors");
    int vertices = Zemble::Shader::PropertyToID("_Vertices");
};
// Built on the first call, so the names are resolved once and not during static initialisation.
const Ids& Id() {
    static const Ids ids;
    return ids;
}
// The switches go to the material through SetFloat, so true becomes 1 and false becomes 0.
float Flag(bool b) { return b ? 1.0f : 0.0f; }
} // namespace

// The feature is tied to the camera that is the main one at this moment; a later change of main
// camera is not followed until the next enable.
void GeometryOutlineCom::OnEnable() {
    if (!Zemble::GeometryShaderCapability::supported()) return;
    SRP::Features::Instance().AddFeature(this, SRP::Cameras::GetMainCamera(), SRP::PassEvent::AfterRenderingOpaques, true);
}

void GeometryOutlineCom::OnDisable() {
    if (!Zemble::GeometryShaderCapability::supported()) return;
    SRP::Features::Instance().RemoveFeature(this);
}

// Unregistering comes first, so that the pipeline no longer holds this feature when its buffers,
// mesh and material go.
void GeometryOutlineCom::OnDestroy() {
    SRP::Features::Instance().RemoveFeature(this);
    ReleaseBuffers();
    if (bakedMesh_) Zemble::Object::Destroy(bakedMesh_.get());
    bakedMesh_ = nullptr;
    bakedDegradedRectangles.reset();
    if (outlineMaterial_) Zemble::Object::Destroy(outlineMaterial_.get());
    outlineMaterial_ = nullptr;
}

// Frees the GPU memory and the wrapping object of each buffer, then clears the reference so that
// Fit would make a new one. Buffers that were never made are skipped.
void GeometryOutlineCom::ReleaseBuffers() {
    for (auto* buffer : {&normals_, &uvs_, &colors_, &degradedRectangles_, &vertices_}) {
        if (Zemble::ComputeBuffer* b = buffer->get()) {
            b->Release();
            Zemble::Object::Destroy(b);
        }
        *buffer = nullptr;
    }
}

// Each part is made or looked up only while it is missing, so repeated calls are harmless. If the
// shader is not found the material stays null, and Execute then skips the draw.
void GeometryOutlineCom::Initialize() {
    // Looked up when the material is made (not kept: a shader may be unloaded meanwhile).
    Zemble::Shader* shader = outlineMaterial_ ? nullptr : Zemble::Shader::Find(kShaderName);
    if (!outlineMaterial_ && shader) outlineMaterial_ = Zemble::Material::Create(shader);
    if (!skinnedRenderer_) skinnedRenderer_ = GetComponent<Zemble::SkinnedMeshRenderer>();
    if (!bakedMesh_) bakedMesh_ = Zemble::Object::Create<Zemble::Mesh>();
}

// Only the element count is compared, not the stride, so a given buffer member must be passed the
// same stride on each call. For example, going from 100 to 120 elements releases the old buffer
// and makes one of 120, while 100 again returns the existing one. A count of zero drops the buffer
// and returns null, which callers must check before uploading.
Zemble::ComputeBuffer* GeometryOutlineCom::Fit(Zemble::Ref<Zemble::ComputeBuffer>& buffer, int count, int stride) {
    Zemble::ComputeBuffer* b = buffer.get();
    if (b && b->IsValid() && b->count() == count) return b;
    if (b) {
        b->Release();
        Zemble::Object::Destroy(b);
    }
    buffer = count > 0 ? Zemble::Object::Create<Zemble::ComputeBuffer>(count, stride) : nullptr;
    return buffer.get();
}

// Gives no sign of an early return, so Execute tests the records, mesh and material again before
// it draws. The buffers are filled even without a material; only the binding needs one.
void GeometryOutlineCom::UpdateBuffers() {
    if (!bakedDegradedRectangles || bakedDegradedRectangles->empty()) return;
    Zemble::SkinnedMeshRenderer* skin = skinnedRenderer_.get();
    Zemble::Mesh* mesh = bakedMesh_.get();
    if (!skin || !mesh) return;
    skin->BakeMesh(*mesh);
    if (mesh->vertexCount() == 0) return;

    // The strides are element sizes in bytes: 12 for three floats, 8 for two and 16 for four. They
    // must match both the mesh arrays and what the shader reads.
    const auto& n = mesh->normals();
    if (auto* b = Fit(normals_, int(n.size()), 12)) b->SetData(n);
    const auto& uv = mesh->uv(0);
    if (auto* b = Fit(uvs_, int(uv.size()), 8)) b->SetData(uv);
    const auto& c = mesh->colors();
    if (auto* b = Fit(colors_, int(c.size()), 16)) b->SetData(c);
    const auto& v = mesh->vertices();
    if (auto* b = Fit(vertices_, mesh->vertexCount(), 12)) b->SetData(v);
    // The records do not depend on the pose, but they are uploaded on each run, so a changed list
    // of the same length also reaches the GPU.
    if (auto* b = Fit(degradedRectangles_, int(bakedDegradedRectangles->size()), int(sizeof(DegradedRectangle))))
        b->SetData(*bakedDegradedRectangles);

    Zemble::Material* m = outlineMaterial_.get();
    if (!m) return;
    const Ids& id = Id();
    m->SetFloat(id.enableBorder, Flag(enableBorder));
    m->SetFloat(id.enableSilhouette, Flag(enableSilhouette));
    m->SetFloat(id.enableCrease, Flag(enableCrease));
    m->SetColor(id.outlineColor, outlineColor);
    m->SetFloat(id.outlineWidth, outlineWidth);
    m->SetFloat(id.outlineWidthVC, Flag(outlineWidthVC));
    m->SetFloat(id.normalBias, normalBias);
    m->SetFloat(id.zOffset, zOffset);
    m->SetFloat(id.zTest, float(zTest));
    m->SetBuffer(id.normals, normals_.get());
    m->SetBuffer(id.uvs, uvs_.get());
    // A mesh without vertex colours leaves this buffer null, and the binding is then left out.
    if (colors_) m->SetBuffer(id.colors, colors_.get());
    m->SetBuffer(id.vertices, vertices_.get());
    m->SetBuffer(id.degradedRectangles, degradedRectangles_.get());
}

// Runs at the registered pass. While no skinned renderer is known, each run calls Initialize
// again, so one added later is picked up.
void GeometryOutlineCom::Execute(SRP::PassEvent, SRP::PipelineContext& context) {
    if (!isActiveAndEnabled() || !isVisible_) return;
    if (!skinnedRenderer_) Initialize();
    UpdateBuffers();
    if (!bakedDegradedRectangles || bakedDegradedRectangles->empty() || !bakedMesh_ || bakedMesh_->vertexCount() == 0) return;
    if (!outlineMaterial_ || !context.renderContext) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Geometry Outline");
    // One point per record: 500 edges give 500 points. The object's own matrix places the baked
    // vertices in the world, so it has to match the space they are baked in.
    cmd->DrawProcedural(transform()->localToWorldMatrix(), outlineMaterial_.get(), 0, Zemble::MeshTopology::Points,
                        int(bakedDegradedRectangles->size()));
    // The commands are handed over before the buffer goes back to the pool, where it can be
    // reused.
    context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace Vesk::Rendering
