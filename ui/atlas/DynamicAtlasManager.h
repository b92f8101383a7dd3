#pragma once
// Owns the named dynamic atlases made from the pipeline asset's atlas settings and the two
// sprite packers, and runs as a pipeline step once per frame: one atlas's cycle at a time,
// the next atlas with work starting in the frame the last one finished.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/pipeline/settings/DynamicAtlasSettings.h"
#include "render/pipeline/frame/IExecute.h"
#include "ui/atlas/DynamicAtlas.h"
#include "ui/atlas/ISpritePacker.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

class DynamicAtlasManager : public IExecute {
public:
    static DynamicAtlasManager& Instance();

    // Both of the device's copy-support flags: basic copies and render texture to texture.
    static bool IsSupported();

    void Initialize();
    void Dispose();
    void Execute(ProcessStep step, PipelineContext& context) override;

    DynamicAtlas* GetDynamicAtlas(const std::string& name) const;
    ISpritePacker* GetSpritePacker(int strategy) const;
    bool SetDynamicAtlasPackedTexture(const std::string& name, Zemble::Texture2D* texture);

    bool isInitialized() const { return isInitialized_; }
    DynamicAtlas* workingAtlas() const { return workingAtlas_; }
    // The atlases in settings order.
    std::vector<DynamicAtlas*> Atlases() const;

private:
    DynamicAtlasManager();
    bool isInitialized_ = false;
    std::vector<std::pair<std::string, std::unique_ptr<DynamicAtlas>>> dynamicAtlases_;
    std::vector<std::pair<std::string, DynamicAtlasSetting>> settingsByName_;
    DynamicAtlas* workingAtlas_ = nullptr;
    std::array<std::unique_ptr<ISpritePacker>, 2> spritePackers_;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
