#pragma once
// One named runtime atlas: sprites requested by path and source rectangle get a place from the
// atlas's rectangle packer, their pixels written by the sprite packer of its strategy, and
// then every receiver is told the atlas texture and the sprite's rectangle. One cycle runs
// over several frames: placing (a job), packing sprites, notifying. Requests iterate in the
// order they were made.
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "render/pipeline/settings/DynamicAtlasSettings.h"
#include "ui/atlas/AtlasEntryKey.h"
#include "ui/atlas/RectPackHandler.h"
#include "ui/atlas/RectPacker.h"
#include "ui/atlas/SpritePackData.h"

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::DynamicAtlas {

enum class WorkState { Idle = 0, PackingRect = 1, PackingSprite = 2, NotifyPackResult = 3 };

class DynamicAtlas : public RectPackHandler {
public:
    DynamicAtlas() = default;
    ~DynamicAtlas() override;
    DynamicAtlas(const DynamicAtlas&) = delete;
    DynamicAtlas& operator=(const DynamicAtlas&) = delete;

    // The largest side an atlas texture is made with.
    static constexpr int kMaxSize = 8192;
    // Whether a setting's size and padding make an atlas; a refusal is logged naming the
    // setting and its field.
    static bool Admits(const DynamicAtlasSetting& setting);
    void Initialize(const DynamicAtlasSetting& setting);
    void Dispose();

    int RequestSprite(const std::string& path, Zemble::Texture* texture, const Zemble::Rect& rect, ISpritePackCallbackReceiver* receiver);
    bool TryAddReceiver(int id, ISpritePackCallbackReceiver* receiver);
    void ReleaseSprite(int id, ISpritePackCallbackReceiver* receiver);
    void RemoveSpritePack(int id);
    bool SetPackedTexture(Zemble::Texture2D* texture);
    bool HasPendingWork();
    void StartPackWork();
    // One step of the cycle; true when idle.
    bool Execute(PipelineContext& context);

    void OnRectPacked(int id, int x, int y, int width, int height, bool isFullRepack) override;
    void OnRectPackFailed(int id) override;
    void OnRectPackFinished(bool isFullRepack) override;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int padding() const { return padding_; }
    ESpritePackerAlignSize alignSize() const { return alignSize_; }
    ESpritePackerStrategyType spritePackerType() const { return spritePackerType_; }
    bool isIncrementPackMode() const { return isIncrementPackMode_; }
    bool isFullRepack() const { return isFullRepack_; }
    WorkState workState() const { return workState_; }
    Zemble::Texture2D* packedTexture() const { return packedTexture_.get(); }
    RectPacker* rectPacker() const { return rectPacker_.get(); }
    // A live request, or null.
    const SpritePackData* FindSpritePack(int id) const;
    size_t liveCount() const { return spritePackDatas_.size(); }
    const AtlasEntryKey* FindKey(int id) const;
    // The live requests in order (diagnostics).
    const std::list<SpritePackData>& spritePackDatas() const { return spritePackDatas_; }

    static int lastSpritePackID() { return lastSpritePackID_; }

private:
    int GetSpritePackID(const std::string& path, const Zemble::Rect& rect);
    SpritePackData* Live(int id);
    void Notify(const SpritePackData& data, ISpritePackCallbackReceiver* receiver) const;
    void BeginSpritePack();
    void NotifyPackResults();
    bool DrawMaterialMissing();

    std::string name_;
    int width_ = 0, height_ = 0, padding_ = 0;
    ESpritePackerAlignSize alignSize_ = ESpritePackerAlignSize::AS_None;
    ESpritePackerStrategyType spritePackerType_ = ESpritePackerStrategyType::GPUDraw;
    bool isIncrementPackMode_ = false;
    std::unordered_map<AtlasEntryKey, int, AtlasEntryKeyHash> spritePackIDs_;
    std::unordered_map<int, AtlasEntryKey> spritePackKeys_;
    std::list<SpritePackData> spritePackDatas_;
    std::unordered_map<int, std::list<SpritePackData>::iterator> spritePackIndex_;
    bool isFullRepack_ = false;
    bool ownsPackedTexture_ = false;
    std::unique_ptr<RectPacker> rectPacker_;
    Zemble::Ref<Zemble::Texture2D> packedTexture_;
    WorkState workState_ = WorkState::Idle;
    bool materialErrorLogged_ = false;
    std::vector<int> notifyIds_;
    std::vector<ISpritePackCallbackReceiver*> notifyReceivers_;
    std::vector<ISpritePackCallbackReceiver*> lostReceivers_;

    static inline int lastSpritePackID_ = 0;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
