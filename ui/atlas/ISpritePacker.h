#pragma once
// Writes the pixels of placed sprites into an atlas texture over several frames; one per
// strategy, shared by the atlases of that strategy, one atlas at a time.
namespace Zemble {
class Texture2D;
}

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::DynamicAtlas {

class SpritePackData;

class ISpritePacker {
public:
    virtual ~ISpritePacker() = default;
    virtual void Reset() = 0;
    virtual void Dispose() = 0;
    virtual void BeginPrepareSpritePackData(Zemble::Texture2D* dstTexture, int count, bool isFullRepack) = 0;
    virtual void AddPackData(const SpritePackData& data) = 0;
    virtual void StartPackWork() = 0;
    // True when nothing is left to do.
    virtual bool Execute(PipelineContext& context) = 0;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
