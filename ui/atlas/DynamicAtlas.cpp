/*
 * Moves a sprite request through its states: WaitingRectPack when made, WaitingSpritePack once it
 * has a new place, WaitingNotify once handed to the sprite packer, and None once its receivers
 * were told. StartPackWork takes the atlas out of Idle and repeated Execute calls bring it back.
 * Requests sit in a list with an index of iterators by id, while ids and their keys outlive the
 * requests. Receivers may call back into the atlas while being told, so batch notifications run
 * over copied lists. Initialize has to come before the first request, because it makes the
 * rectangle packer that requests are added to.
 */
#include "ui/atlas/DynamicAtlas.h"

#include <algorithm>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Object.h"
#include "ui/atlas/AtlasPipelineAccess.h"
#include "ui/atlas/DynamicAtlasManager.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

DynamicAtlas::~DynamicAtlas() { Dispose(); }

// Checks width, height and padding in that order and logs just the first that fails. A width of
// 8192 passes, while 8193 or 0 is refused as outside 1 .. 8192; a padding of 0 is allowed.
// Initialize does not repeat the check, so callers run this first.
bool DynamicAtlas::Admits(const DynamicAtlasSetting& setting) {
    auto refuse = [&](const char* field, int value, int low) {
        Zemble::Debug::LogErrorFormat("[DynamicAtlas] Atlas setting '{0}': {1} {2} is outside {3} .. {4}; the atlas is not made.", setting.name,
                                      field, value, low, kMaxSize);
        return false;
    };
    if (setting.width < 1 || setting.width > kMaxSize) return refuse("width", setting.width, 1);
    if (setting.height < 1 || setting.height > kMaxSize) return refuse("height", setting.height, 1);
    if (setting.padding < 0 || setting.padding > kMaxSize) return refuse("padding", setting.padding, 0);
    return true;
}

void DynamicAtlas::Initialize(const DynamicAtlasSetting& setting) {
    name_ = setting.name;
    width_ = setting.width;
    height_ = setting.height;
    padding_ = setting.padding;
    spritePackerType_ = setting.spritePackerType;
    // The copy strategy makes no texture here: packedTexture_ stays null until SetPackedTexture
    // supplies one, and requests wait in the rectangle packer meanwhile.
    if (spritePackerType_ == ESpritePackerStrategyType::GPUCopyTexture) {
        alignSize_ = setting.alignSize;
        // Copies cannot redraw the atlas, so places are kept.
        isIncrementPackMode_ = true;
    } else {
        alignSize_ = ESpritePackerAlignSize::AS_None;
        isIncrementPackMode_ = setting.isIncrementPackMode;
        auto* texture = Zemble::Object::Create<Zemble::Texture2D>(width_, height_, Zemble::TextureFormat::RGBA32, false);
        texture->SetName(name_);
        texture->SetFilterMode(Zemble::FilterMode::Bilinear);
        texture->SetWrapMode(Zemble::TextureWrapMode::Clamp);
        texture->Apply(false, true);
        packedTexture_ = texture;
        ownsPackedTexture_ = true;
    }
    // The rectangle packer reports its results to this object through the RectPackHandler methods,
    // so the atlas must keep its address for as long as the packer exists.
    rectPacker_ = std::make_unique<RectPacker>(width_, height_, padding_, isIncrementPackMode_, this);
    workState_ = WorkState::Idle;
    isFullRepack_ = false;
}

// May run twice, as when the manager disposes the atlas and the destructor follows: after the
// first run the containers are empty and the pointers null. The id counter is not reset, so ids
// handed out after a new Initialize differ from the earlier ones.
void DynamicAtlas::Dispose() {
    if (rectPacker_) rectPacker_->Dispose();
    rectPacker_.reset();
    spritePackIDs_.clear();
    spritePackKeys_.clear();
    for (SpritePackData& data : spritePackDatas_) data.Reset();
    spritePackDatas_.clear();
    spritePackIndex_.clear();
    // A texture supplied through SetPackedTexture belongs to its caller, so it is let go of below
    // but not destroyed.
    if (ownsPackedTexture_) {
        if (packedTexture_) Zemble::Object::DestroyImmediate(packedTexture_);
        ownsPackedTexture_ = false;
    }
    packedTexture_ = nullptr;
    workState_ = WorkState::Idle;
}

SpritePackData* DynamicAtlas::Live(int id) {
    auto found = spritePackIndex_.find(id);
    return found == spritePackIndex_.end() ? nullptr : &*found->second;
}

const SpritePackData* DynamicAtlas::FindSpritePack(int id) const {
    auto found = spritePackIndex_.find(id);
    return found == spritePackIndex_.end() ? nullptr : &*found->second;
}

const AtlasEntryKey* DynamicAtlas::FindKey(int id) const {
    auto found = spritePackKeys_.find(id);
    return found == spritePackKeys_.end() ? nullptr : &found->second;
}

// Gives one id per path and rectangle, and the same one again after the request was removed, since
// RemoveSpritePack leaves both maps alone. The counter is shared by all atlases and incremented
// before use, so the first id is 1 and no two atlases give out the same one.
int DynamicAtlas::GetSpritePackID(const std::string& path, const Zemble::Rect& rect) {
    AtlasEntryKey key{path, rect};
    auto found = spritePackIDs_.find(key);
    if (found != spritePackIDs_.end()) return found->second;
    int id = ++lastSpritePackID_;
    // The first map copies the key and the second takes it over by move, so the order of these two
    // lines matters.
    spritePackIDs_.emplace(key, id);
    spritePackKeys_.emplace(id, std::move(key));
    return id;
}

void DynamicAtlas::Notify(const SpritePackData& data, ISpritePackCallbackReceiver* receiver) const {
    if (receiver) receiver->OnSpritePackStateChanged(packedTexture_.get(), data.NotifyRect());
}

int DynamicAtlas::RequestSprite(const std::string& path, Zemble::Texture* texture, const Zemble::Rect& rect,
                                ISpritePackCallbackReceiver* receiver) {
    int id = GetSpritePackID(path, rect);
    // A request that is already live keeps the texture it was first made with; the one passed now
    // is ignored. If its pixels are already in place (state None), the receiver is told before
    // this call returns, thus before the caller has the id. Otherwise it is told with the others
    // at the end of the cycle.
    if (SpritePackData* live = Live(id)) {
        live->AddReceiver(receiver);
        if (live->state == SpritePackState::None) Notify(*live, receiver);
        return id;
    }
    SpritePackData data;
    data.spritePackID = id;
    data.sourceTexture = texture;
    data.sourceRect = rect;
    data.alignSize = int(alignSize_);
    data.state = SpritePackState::WaitingRectPack;
    data.AddReceiver(receiver);
    // Needs the source rectangle and alignment set above, and must precede AddRect, which reserves
    // the aligned size and not the source size.
    data.CalculateAlignedRects();
    spritePackDatas_.push_back(std::move(data));
    // List iterators stay valid while other requests come and go, which is what lets the index
    // hold them.
    spritePackIndex_[id] = std::prev(spritePackDatas_.end());
    const SpritePackData& stored = spritePackDatas_.back();
    if (rectPacker_) rectPacker_->AddRect(id, int(stored.alignedRect.width), int(stored.alignedRect.height));
    return id;
}

// Joins a request by id without ever creating one; false means it is no longer live and has to be
// made again with RequestSprite.
bool DynamicAtlas::TryAddReceiver(int id, ISpritePackCallbackReceiver* receiver) {
    SpritePackData* live = Live(id);
    if (!live) return false;
    live->AddReceiver(receiver);
    if (live->state == SpritePackState::None) Notify(*live, receiver);
    return true;
}

// The request lives as long as it has receivers: when the last one leaves, its record and its
// rectangle are given up.
void DynamicAtlas::ReleaseSprite(int id, ISpritePackCallbackReceiver* receiver) {
    SpritePackData* live = Live(id);
    if (!live) return;
    live->RemoveReceiver(receiver);
    if (live->receivers.empty()) RemoveSpritePack(id);
}

// The rectangle packer is told even when no record is found. The key stays known, so FindKey still
// answers for the id.
void DynamicAtlas::RemoveSpritePack(int id) {
    auto found = spritePackIndex_.find(id);
    if (found != spritePackIndex_.end()) {
        spritePackDatas_.erase(found->second);
        spritePackIndex_.erase(found);
    }
    if (rectPacker_) rectPacker_->RemoveRect(id);
}

// Draw atlases made their own texture in Initialize, so the argument is ignored and true is
// returned. A copy atlas accepts one texture of exactly its own size, and no second one until
// Dispose.
bool DynamicAtlas::SetPackedTexture(Zemble::Texture2D* texture) {
    if (spritePackerType_ == ESpritePackerStrategyType::GPUDraw) return true;
    if (packedTexture_) {
        Zemble::Debug::LogError("[DynamicAtlas.SetPackedTexture] packedTexture has already existed.");
        return false;
    }
    if (texture && texture->width() == width_ && texture->height() == height_) {
        packedTexture_ = texture;
        ownsPackedTexture_ = false;
        return true;
    }
    Zemble::Debug::LogErrorFormat(
        "[DynamicAtlas.SetPackedTexture] texture's width:{0} or height:{1} not match with atlas seting atlasWidth:{2} and atlasHeight:{3}.",
        texture ? texture->width() : 0, texture ? texture->height() : 0, width_, height_);
    return false;
}

// HasPendingWork is asked again and again, so the error is logged once and not repeated until the
// material has been seen set and goes missing again.
bool DynamicAtlas::DrawMaterialMissing() {
    if (spritePackerType_ != ESpritePackerStrategyType::GPUDraw) return false;
    DynamicAtlasSettings* settings = AtlasSettings();
    if (settings && settings->copyTextureMaterial) {
        materialErrorLogged_ = false;
        return false;
    }
    if (!materialErrorLogged_) {
        Zemble::Debug::LogErrorFormat("[DynamicAtlas] Atlas '{0}' draws with copyTextureMaterial, which is not set: it packs nothing.", name_);
        materialErrorLogged_ = true;
    }
    return true;
}

bool DynamicAtlas::HasPendingWork() {
    if (!packedTexture_ || spritePackDatas_.empty() || !rectPacker_ || !rectPacker_->HasWork()) return false;
    // Without its material a draw cycle could never end and would hold up every other atlas.
    return !DrawMaterialMissing();
}

void DynamicAtlas::StartPackWork() {
    if (workState_ != WorkState::Idle) {
        Zemble::Debug::LogError("[DynamicAtlas] StartPackWork work state is error.");
        return;
    }
    if (!rectPacker_ || rectPacker_->IsBusy()) {
        Zemble::Debug::LogError("[DynamicAtlas] StartPackWork rect packer state is error.");
        return;
    }
    if (rectPacker_->HasWork()) {
        // Cleared so that the value of an earlier cycle does not carry over; OnRectPackFinished
        // sets it for this one.
        isFullRepack_ = false;
        // If the packer does not start, the atlas stays Idle and its next Execute returns true,
        // which lets the manager go on to another atlas.
        if (rectPacker_->StartPack()) workState_ = WorkState::PackingRect;
    }
}

bool DynamicAtlas::Execute(PipelineContext& context) {
    switch (workState_) {
    case WorkState::Idle:
        break;
    case WorkState::PackingRect:
        if (rectPacker_ && rectPacker_->IsJobCompleted()) {
            rectPacker_->CompleteJob();
            // Completing the job comes first, because BeginSpritePack chooses its sprites by the
            // states the packing results have set. The sprite packer itself first runs on the next
            // call.
            BeginSpritePack();
        }
        break;
    case WorkState::PackingSprite: {
        ISpritePacker* packer = DynamicAtlasManager::Instance().GetSpritePacker(int(spritePackerType_));
        // A missing packer counts as finished, so the cycle goes on to the notifications and does
        // not hang here.
        if (!packer || packer->Execute(context)) {
            if (packer) packer->Reset();
            workState_ = WorkState::NotifyPackResult;
            // A full repack may have moved sprites that are already on show, so their receivers
            // are told in this same step and not one call later.
            if (isFullRepack_) NotifyPackResults();
        }
        break;
    }
    case WorkState::NotifyPackResult:
        NotifyPackResults();
        break;
    }
    return workState_ == WorkState::Idle;
}

void DynamicAtlas::OnRectPacked(int id, int x, int y, int width, int height, bool isFullRepack) {
    SpritePackData* live = Live(id);
    if (!live) return;
    const Zemble::Rect place{float(x), float(y), float(width), float(height)};
    // A place equal to the stored one needs no new pixels. For example, (0, 0, 64, 64) reported
    // again goes straight to WaitingNotify, but in a full repack it becomes WaitingSpritePack and
    // is written again.
    if (isFullRepack || !(place == live->packedRect)) {
        live->packedRect = place;
        live->state = SpritePackState::WaitingSpritePack;
    } else {
        live->state = SpritePackState::WaitingNotify;
    }
}

void DynamicAtlas::OnRectPackFailed(int id) {
    if (const AtlasEntryKey* key = FindKey(id))
        Zemble::Debug::LogErrorFormat("[OnRectPackFailed] Sprite '{0}' '{1}' do rect pack failed.", key->path, key->rect.ToString());
    // A request that had a place (a repack found none this time) may be shown from the atlas,
    // whose pixels there now belong to others: its receivers go back to their own sprites.
    SpritePackData* live = Live(id);
    // WaitingRectPack means no place was ever given, so no receiver can be showing this sprite
    // from the atlas and none needs to hear of a loss.
    const bool hadPlace = live && live->state != SpritePackState::WaitingRectPack;
    // Copied before RemoveSpritePack erases the record that holds the list. The callbacks run with
    // the request already gone, so a ReleaseSprite from one of them finds nothing and returns.
    if (hadPlace) lostReceivers_.assign(live->receivers.begin(), live->receivers.end());
    RemoveSpritePack(id);
    if (!hadPlace) return;
    for (ISpritePackCallbackReceiver* receiver : lostReceivers_)
        if (receiver) receiver->OnSpritePackLost();
}

void DynamicAtlas::OnRectPackFinished(bool isFullRepack) { isFullRepack_ = isFullRepack; }

void DynamicAtlas::BeginSpritePack() {
    int n = 0;
    for (const SpritePackData& data : spritePackDatas_)
        if (data.state == SpritePackState::WaitingSpritePack) ++n;
    workState_ = WorkState::PackingSprite;
    // With nothing to write, the state still moves to PackingSprite, so requests already at
    // WaitingNotify reach the notification step.
    if (n == 0) return;
    ISpritePacker* packer = DynamicAtlasManager::Instance().GetSpritePacker(int(spritePackerType_));
    if (!packer) return;
    packer->BeginPrepareSpritePackData(packedTexture_.get(), n, isFullRepack_);
    for (SpritePackData& data : spritePackDatas_) {
        if (data.state != SpritePackState::WaitingSpritePack) continue;
        packer->AddPackData(data);
        // Set as soon as the data is handed over, before the pixels are written. Receivers still
        // hear nothing early, because notifications wait until the packer's Execute reports that
        // it is done.
        data.state = SpritePackState::WaitingNotify;
    }
    packer->StartPackWork();
}

void DynamicAtlas::NotifyPackResults() {
    // The budget counts receivers but is checked between sprites, so one sprite's receivers are
    // not split. With a limit of 16 and three sprites of 10 receivers, the first two are told (sum
    // 20) and the third waits for the next call. After a full repack there is no limit.
    const bool limited = !isFullRepack_;
    const int limit = limited ? AtlasBudget(&DynamicAtlasSettings::batchNotifySpritePackReceiverCount, 16) : 0;
    // Receivers may release sprites while being told: walk a snapshot of the ids (scratch
    // lists kept across cycles).
    notifyIds_.clear();
    for (const SpritePackData& data : spritePackDatas_)
        if (data.state == SpritePackState::WaitingNotify) notifyIds_.push_back(data.spritePackID);
    int sum = 0;
    for (int id : notifyIds_) {
        if (limited && sum >= limit) break;
        SpritePackData* data = Live(id);
        if (!data || data->state != SpritePackState::WaitingNotify) continue;
        // Set before the callbacks: a receiver that joins this sprite from inside one is missing
        // from the copied list, and None makes RequestSprite or TryAddReceiver tell it at once.
        data->state = SpritePackState::None;
        notifyReceivers_.assign(data->receivers.begin(), data->receivers.end());
        sum += int(notifyReceivers_.size());
        // Taken before the loop, because a callback may release the request and leave data
        // pointing at an erased record.
        const Zemble::Rect rect = data->NotifyRect();
        for (ISpritePackCallbackReceiver* receiver : notifyReceivers_) {
            // One told before may have released another (or the request).
            SpritePackData* now = Live(id);
            if (!receiver || !now || std::find(now->receivers.begin(), now->receivers.end(), receiver) == now->receivers.end()) continue;
            receiver->OnSpritePackStateChanged(packedTexture_.get(), rect);
        }
    }
    // Reaching the limit keeps the state, so the next call takes a new snapshot of what is left. A
    // sum of exactly 16 out of 16 costs one more call even when nothing remains; that call counts
    // 0 and goes idle.
    if (!limited || sum < limit) workState_ = WorkState::Idle;
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
