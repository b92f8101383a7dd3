/*
 * Groups the placed sprites into one mesh per source texture, draws the meshes into a temporary
 * render texture over several frames, and copies that into the atlas at the end. textureOrder_
 * fixes the drawing order while drawBatches_ finds a texture's pending batch; a drawn batch moves
 * to drawnBatches_ and returns to the pool on Reset. Reset must run between cycles, since
 * finishing leaves the render texture, the order list and the cursor as they were.
 */
#include "ui/atlas/GPUDrawSpritePacker.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "ui/atlas/AtlasPipelineAccess.h"
#include "ui/atlas/ListStackExtensions.h"
#include "ui/atlas/SpritePackData.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

namespace {
Zemble::Material* CopyMaterial() {
    DynamicAtlasSettings* settings = AtlasSettings();
    return settings ? settings->copyTextureMaterial.get() : nullptr;
}
} // namespace

GPUDrawSpritePacker::~GPUDrawSpritePacker() { ReleaseRenderTexture(); }

// GetTemporary's texture must be handed back explicitly; dropping the reference alone would not
// return it. Nulling it afterwards makes a second call harmless, as when the destructor follows
// Dispose.
void GPUDrawSpritePacker::ReleaseRenderTexture() {
    if (tempRenderTexture_) Zemble::RenderTexture::ReleaseTemporary(tempRenderTexture_.get());
    tempRenderTexture_ = nullptr;
}

void GPUDrawSpritePacker::Reset() {
    dstTexture_ = nullptr;
    ReleaseRenderTexture();
    textureOrder_.clear();
    drawCursor_ = 0;
    for (auto& [texture, batch] : drawBatches_) {
        batch->Reset();
        pool_.push_back(std::move(batch));
    }
    drawBatches_.clear();
    // Drawn batches rejoin the pool here and not right after their draw, so no mesh is refilled
    // while its cycle is still running.
    for (auto& batch : drawnBatches_) {
        batch->Reset();
        pool_.push_back(std::move(batch));
    }
    drawnBatches_.clear();
    packDataCount_ = 0;
    clearBeforeDraw_ = false;
    workState_ = GPUDrawPackerState::Idle;
}

void GPUDrawSpritePacker::Dispose() {
    // Reset first gathers pending and drawn batches into the pool, so the loop below disposes of
    // them all.
    Reset();
    for (auto& batch : pool_) batch->Dispose();
    pool_.clear();
}

void GPUDrawSpritePacker::BeginPrepareSpritePackData(Zemble::Texture2D* dstTexture, int count, bool isFullRepack) {
    // The state leaves Idle in StartPackWork, so this refuses a new target while drawing or
    // copying, not while sprites are still being added.
    if (workState_ != GPUDrawPackerState::Idle) {
        Zemble::Debug::LogError("[BeginPrepareSpritePackData]GPUDrawSpritePacker is working.");
        return;
    }
    if (!dstTexture) {
        Zemble::Debug::LogError("[BeginPrepareSpritePackData]GPUDrawSpritePacker param dstTexture is null.");
        return;
    }
    dstTexture_ = dstTexture;
    packDataCount_ = count;
    if (isFullRepack) {
        clearBeforeDraw_ = true;
        return;
    }
    // The atlas's current content goes first, so the render texture starts from it.
    const Zemble::Rect whole(0, 0, float(dstTexture->width()), float(dstTexture->height()));
    // Source and target sizes are equal, so the quad maps the atlas onto itself one to one. Being
    // added before any sprite, it is first in textureOrder_ and the new sprites are drawn over it.
    GetOrCreateDrawBatch(dstTexture)->AddQuad(whole, whole, whole.width, whole.height, whole.width, whole.height);
    clearBeforeDraw_ = false;
}

// Each new texture enters textureOrder_ and drawBatches_ together, because Execute walks the first
// and looks up the second. The batch begins with the whole cycle's count, as the sprites per
// texture are not known yet.
TextureDrawBatch* GPUDrawSpritePacker::GetOrCreateDrawBatch(Zemble::Texture* texture) {
    const Zemble::Ref<Zemble::Texture> key(texture);
    auto found = drawBatches_.find(key);
    if (found != drawBatches_.end()) return found->second.get();
    textureOrder_.emplace_back(texture);
    std::unique_ptr<TextureDrawBatch> batch =
        pool_.empty()
            ? std::make_unique<TextureDrawBatch>(AtlasBudget(&DynamicAtlasSettings::spritePackerPredictRectCountPerTexture, 128),
                                                 CopyMaterial())
            : ListStackExtensions::Pop(pool_);
    TextureDrawBatch* raw = batch.get();
    drawBatches_.emplace(key, std::move(batch));
    raw->BeginBatch(packDataCount_);
    return raw;
}

TextureDrawBatch* GPUDrawSpritePacker::PendingBatch(Zemble::Texture* texture) const {
    auto found = drawBatches_.find(Zemble::Ref<Zemble::Texture>(texture));
    return found == drawBatches_.end() ? nullptr : found->second.get();
}

void GPUDrawSpritePacker::AddPackData(const SpritePackData& data) {
    if (!data.sourceTexture || !dstTexture_) return;
    Zemble::Texture* source = data.sourceTexture.get();
    GetOrCreateDrawBatch(source)->AddQuad(data.copyRect, data.CopyDestination(), float(source->width()), float(source->height()),
                                          float(dstTexture_->width()), float(dstTexture_->height()));
}

// The render texture has the atlas's exact size, so the final copy can cover it whole. With no
// target the state stays Idle, and the next Execute returns true at once.
void GPUDrawSpritePacker::StartPackWork() {
    if (!dstTexture_) return;
    Zemble::RenderTextureDescriptor descriptor(dstTexture_->width(), dstTexture_->height(), Zemble::RenderTextureFormat::ARGB32, 0);
    tempRenderTexture_ = Zemble::RenderTexture::GetTemporary(descriptor);
    workState_ = GPUDrawPackerState::DrawRT;
}

// Draws and the final copy fall in separate calls. With a budget of 32 and 40 textures, the first
// call draws 32, the second draws 8 and switches to CopyToTexture, and the third copies and
// returns true.
bool GPUDrawSpritePacker::Execute(PipelineContext& context) {
    switch (workState_) {
    case GPUDrawPackerState::Idle:
        return true;
    case GPUDrawPackerState::CopyToTexture:
        // If either texture is gone the copy is skipped, but the cycle still ends.
        if (tempRenderTexture_ && dstTexture_)
            Zemble::Graphics::CopyTexture(tempRenderTexture_.get(), 0, 0, 0, 0, tempRenderTexture_->width(), tempRenderTexture_->height(),
                                          dstTexture_.get(), 0, 0, 0, 0);
        workState_ = GPUDrawPackerState::Idle;
        return true;
    case GPUDrawPackerState::DrawRT:
        break;
    }
    if (drawCursor_ < textureOrder_.size() && HasPipelineAsset() && CopyMaterial() && tempRenderTexture_) {
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("SpritePacker");
        Zemble::RenderTexture* target = tempRenderTexture_.get();
        // Load keeps what earlier frames of this cycle drew; for the same reason the clear below
        // runs just once, before the first draws.
        cmd->SetRenderTarget(Zemble::RenderTargetIdentifier(target), Zemble::RenderBufferLoadAction::Load,
                             Zemble::RenderBufferStoreAction::Store);
        if (clearBeforeDraw_) {
            cmd->ClearRenderTarget(false, true, Zemble::Color(0, 0, 0, 0));
            clearBeforeDraw_ = false;
        }
        cmd->SetViewProjectionMatrices(Zemble::Matrix4x4::identity, Zemble::Matrix4x4::identity);
        cmd->SetViewport(Zemble::Rect(0, 0, float(target->width()), float(target->height())));
        const int budget = AtlasBudget(&DynamicAtlasSettings::spritePackerBatchDrawCount, 32);
        for (int draws = 0; draws < budget && drawCursor_ < textureOrder_.size();) {
            // The cursor moves on before the checks, so a destroyed texture is passed over for
            // good and costs no budget; its batch waits in drawBatches_ for Reset.
            const Zemble::Ref<Zemble::Texture>& key = textureOrder_[drawCursor_++];
            Zemble::Texture* texture = key.get();
            auto found = drawBatches_.find(key);
            if (!texture || found == drawBatches_.end()) continue;
            std::unique_ptr<TextureDrawBatch> batch = std::move(found->second);
            drawBatches_.erase(found);
            batch->ApplyMesh();
            if (batch->material()) batch->material()->SetTexture("_MainTex", texture);
            cmd->DrawMesh(batch->mesh(), Zemble::Matrix4x4::identity, batch->material());
            drawnBatches_.push_back(std::move(batch));
            ++draws;
        }
        // Puts back the camera's viewport and matrices, so that later drawing does not inherit the
        // atlas-sized viewport and identity matrices.
        if (Zemble::Camera* camera = context.camera.get()) {
            cmd->SetViewport(camera->pixelRect());
            cmd->SetViewProjectionMatrices(camera->worldToCameraMatrix(), camera->projectionMatrix());
        }
        if (context.renderContext)
            context.renderContext->ExecuteCommandBuffer(*cmd);
        else
            Zemble::Graphics::ExecuteCommandBuffer(*cmd);
        Zemble::CommandBufferPool::Release(cmd);
    }
    if (drawCursor_ >= textureOrder_.size()) workState_ = GPUDrawPackerState::CopyToTexture;
    return false;
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
