/*
 * Describes the asset-defined features and the flare layout to the asset system as named lists of
 * member pointers. Register hands over one list for each type, and BaseFields puts the common
 * registration fields in front of a feature's own. The constant at the end calls Register during
 * static initialisation, so a type added here is known without a call from elsewhere. Whatever
 * FindType and RegisterType depend on must therefore be usable that early.
 */
#include "render/environment/features/FeatureDataTypes.h"

#include <vector>

#include "render/environment/features/LensFlareAsset.h"
#include "render/environment/features/SSAO.h"
#include "render/environment/features/ScriptableRenderFeature.h"
#include "render/environment/features/ScriptableRenderObjects.h"

namespace Vesk::Rendering::SRP {

namespace {
using SO = Zemble::ScriptableObject;

// The registration fields every asset-defined feature stores first.
std::vector<SO::Field> BaseFields(std::vector<SO::Field> own) {
    // Pointers to members of BaseScriptableRender work for every type derived from it, so one list
    // serves all the features. A field added to that base class needs its entry here to be stored.
    std::vector<SO::Field> fields{SO::MakeField("cameraTagFlag", &BaseScriptableRender::cameraTagFlag),
                                  SO::MakeField("passEvent", &BaseScriptableRender::passEvent),
                                  SO::MakeField("isExecuteInEditMode", &BaseScriptableRender::isExecuteInEditMode),
                                  SO::MakeField("attributeFlag", &BaseScriptableRender::attributeFlag),
                                  SO::MakeField("isDirty", &BaseScriptableRender::isDirty)};
    // The own fields follow in the order given; the list was passed by value, so its entries can
    // be moved out.
    for (SO::Field& f : own) fields.push_back(std::move(f));
    return fields;
}
} // namespace

void FeatureDataTypes::Register() {
    // The first type stands for the whole set, because a single call registers them all. A new
    // type therefore belongs below this test, in the same call.
    if (SO::FindType("ScriptableRenderFeature")) return;
    using F = ScriptableRenderFeature;
    // The strings are the names the fields are stored under, so they have to keep their exact
    // spelling, colorRtForamt included, for existing assets to load.
    SO::RegisterType<F>("ScriptableRenderFeature",
                        BaseFields({SO::MakeField("renderType", &F::renderType), SO::MakeField("material", &F::material),
                                    SO::MakeField("passName", &F::passName), SO::MakeField("cmdName", &F::cmdName),
                                    SO::MakeField("renderTextureName", &F::renderTextureName),
                                    SO::MakeField("rtDimensionSize", &F::rtDimensionSize),
                                    SO::MakeField("colorRtForamt", &F::colorRtForamt)}));
    using O = ScriptableRenderObjects;
    SO::RegisterType<O>(
        "ScriptableRenderObjects",
        BaseFields({SO::MakeField("layer", &O::layer), SO::MakeField("renderingLayerMask", &O::renderingLayerMask),
                    SO::MakeField("isDrawkybox", &O::isDrawkybox), SO::MakeField("overrideOpaqueMaterial", &O::overrideOpaqueMaterial),
                    SO::MakeField("overrideOpaquePassName", &O::overrideOpaquePassName),
                    SO::MakeField("overrideTransparentMaterial", &O::overrideTransparentMaterial),
                    SO::MakeField("overrideTransparentPassName", &O::overrideTransparentPassName), SO::MakeField("cmdName", &O::cmdName),
                    SO::MakeField("isOffPerObjectData", &O::isOffPerObjectData), SO::MakeField("isRenderToRT", &O::isRenderToRT),
                    SO::MakeField("renderTextureName", &O::renderTextureName), SO::MakeField("rtDimensionSize", &O::rtDimensionSize),
                    SO::MakeField("colorRtForamt", &O::colorRtForamt)}));
    // Five common fields and six of its own make eleven entries for this type.
    SO::RegisterType<SSAO>("SSAO", BaseFields({SO::MakeField("useSSAO", &SSAO::useSSAO), SO::MakeField("intensity", &SSAO::intensity),
                                               SO::MakeField("samleRadius", &SSAO::samleRadius),
                                               SO::MakeField("sampleCount", &SSAO::sampleCount), SO::MakeField("rtSize", &SSAO::rtSize),
                                               SO::MakeField("color", &SSAO::color)}));
    using L = LensFlareAsset;
    // The flare layout passes its list directly, without BaseFields: it is data and has no camera
    // tags or pass event to register.
    SO::RegisterType<L>(L::kAssetType, {SO::MakeField("flareSprite", &L::flareSprite), SO::MakeField("fadeWithScale", &L::fadeWithScale),
                                        SO::MakeField("fadeWithAlpha", &L::fadeWithAlpha), SO::MakeField("spriteBlocks", &L::spriteBlocks),
                                        SO::MakeField("flareTexModel", &L::flareTexModel)});
}

namespace {
// Bundles carry the asset-defined render features as data assets; known before any bundle loads.
[[maybe_unused]] const bool registered = (FeatureDataTypes::Register(), true);
} // namespace

} // namespace Vesk::Rendering::SRP
