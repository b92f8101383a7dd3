#pragma once
// A shader known by name, with its declared properties, render queue and passes (read from
// the bundle's shader JSON), and the process-wide shader globals: property values, keywords
// and the maximum LOD.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/DrawSelectionEpoch.h"
#include "platform/engine/assets/PropertyId.h"
#include "platform/engine/assets/PropertySheet.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"

namespace Zemble {

// The engine's render-queue numbers.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int GeometryLast = 2500;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
} // namespace RenderQueue

class Shader : public Object {
public:
    static constexpr const char* kAssetType = "Shader";
    static constexpr const char* kDefaultPassName = "SRPDefaultUnlit";
    std::string TypeName() const override { return kAssetType; }

    // A live shader of that name (loaded or created), or null.
    static Shader* Find(std::string_view name);
    // A new shader of that name, with the implicit pass and queue Geometry.
    static Shader* Create(std::string name);
    ~Shader() override;

    static int PropertyToID(std::string_view name) { return PropertyId::Intern(name); }
    static std::string PropertyName(int id) { return PropertyId::NameOf(id); }

    // Declared properties: name id -> type text ("Float", "Color", "Texture" ...).
    bool HasProperty(PropertyId property) const { return properties_.count(property.id) > 0; }
    void DeclareProperty(PropertyId property, std::string type) { properties_[property.id] = std::move(type); }
    void SetProperties(std::map<int, std::string> properties) { properties_ = std::move(properties); }
    const std::map<int, std::string>& properties() const { return properties_; }

    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) {
        if (renderQueue_ != queue) DrawSelectionEpoch::Advance();
        renderQueue_ = queue;
    }
    int maximumLOD() const { return maximumLOD_; }
    void SetMaximumLOD(int lod) { maximumLOD_ = lod; }

    // Never empty: a shader declared without passes has the one "SRPDefaultUnlit" pass.
    const std::vector<ShaderPass>& passes() const { return passes_; }
    int passCount() const { return int(passes_.size()); }
    // Replaces the passes; an empty list gives the implicit pass.
    void SetPasses(std::vector<ShaderPass> passes);
    // Index of the pass of that name, or -1.
    int FindPass(std::string_view name) const;
    // Index of the first pass whose light-mode tag is `tag` (a pass without one counts as
    // "SRPDefaultUnlit"), or -1.
    int FindPassByLightMode(ShaderTagId tag) const;
    // Each pass's light-mode tag, "SRPDefaultUnlit" for a pass without one: what every draw
    // selection asks of every pass, found once when the passes are set.
    const std::vector<ShaderTagId>& passLightModes() const { return lightModes_; }
    // Null for an index out of range.
    const ShaderPass* GetPass(int index) const;

    // Globals.
    static PropertySheet& globals();
    static void SetGlobalFloat(PropertyId p, float v) { globals().SetFloat(p, v); }
    static void SetGlobalInt(PropertyId p, int v) { globals().SetInt(p, v); }
    static void SetGlobalVector(PropertyId p, const Vector4& v) { globals().SetVector(p, v); }
    static void SetGlobalColor(PropertyId p, const Color& c) { globals().SetVector(p, Vector4(c.r, c.g, c.b, c.a)); }
    static void SetGlobalMatrix(PropertyId p, const Matrix4x4& m) { globals().SetMatrix(p, m); }
    static void SetGlobalTexture(PropertyId p, Texture* t) { globals().SetTexture(p, t); }
    static void SetGlobalFloatArray(PropertyId p, std::vector<float> v) { globals().SetFloatArray(p, std::move(v)); }
    static void SetGlobalVectorArray(PropertyId p, std::vector<Vector4> v) { globals().SetVectorArray(p, std::move(v)); }
    static void SetGlobalMatrixArray(PropertyId p, std::vector<Matrix4x4> v) { globals().SetMatrixArray(p, std::move(v)); }
    static void SetGlobalBuffer(PropertyId p, ComputeBuffer* b) { globals().SetBuffer(p, b); }
    static void SetGlobalConstantBuffer(PropertyId p, ComputeBuffer* b, int offset, int size) { globals().SetConstantBuffer(p, b, offset, size); }
    static float GetGlobalFloat(PropertyId p) { return globals().GetFloat(p); }
    static int GetGlobalInt(PropertyId p) { return globals().GetInt(p); }
    static Vector4 GetGlobalVector(PropertyId p) { return globals().GetVector(p); }
    static Color GetGlobalColor(PropertyId p) { return Color(globals().GetVector(p)); }
    static Matrix4x4 GetGlobalMatrix(PropertyId p) { return globals().GetMatrix(p); }
    static Texture* GetGlobalTexture(PropertyId p) { return globals().GetTexture(p); }

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static const std::set<std::string>& enabledGlobalKeywords();

    static int globalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);
    // Drops every global value and keyword and resets the LOD (tests, engine restart).
    static void ResetGlobals();

private:
    std::map<int, std::string> properties_;
    int renderQueue_ = RenderQueue::Geometry;
    int maximumLOD_ = -1;
    std::vector<ShaderPass> passes_{ShaderPass{kDefaultPassName, {}, 0, {}}};
    std::vector<ShaderTagId> lightModes_{ShaderTagId(kDefaultPassName)};
};

} // namespace Zemble
