/*
 * Draws the particles of a particle system as quads of a UI mesh. Awake finds the system and its
 * renderer and takes over the renderer's material; Update marks the vertices dirty while particles
 * move and keeps the renderer off. OnPopulateMesh then copies the particles into a buffer shared
 * by all instances and adds four vertices and two triangles for each one. With clipping on,
 * GetModifiedMaterial hands out a copy of the masked material that the component owns and
 * destroys.
 */
#include "ui/Glintfield.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexHelper.h"

// Registered through an alias: spelt out, the class's qualified name would name its constructor.
using GlintfieldComponent = Glintfield::Glintfield;
ZEMBLE_REGISTER_COMPONENT_WITH(GlintfieldComponent, ::Zemble::ComponentOptions().Named("Glintfield.Glintfield"), ZEMBLE_FIELD(m_ParticleSystem), ZEMBLE_FIELD(m_RenderMode),
                          ZEMBLE_FIELD(m_StretchedSpeedScale), ZEMBLE_FIELD(m_StretchedLenghScale), ZEMBLE_FIELD(m_SupportClip),
                          ZEMBLE_FIELD(m_IgnoreTimescale))

namespace Glintfield {

namespace {

// The random row of a particle: the same row for the same seed, every frame.
// The frame a curve position falls on, floor(position) held to 0 .. last (NaN: 0).
std::int64_t FrameOf(double position, std::int64_t last) {
    const double frame = std::floor(position);
    // The negated test also catches NaN, for which every comparison is false. The upper limit is
    // checked as a double before the cast, because casting an out-of-range value is undefined.
    if (!(frame > 0.0)) return 0;
    return frame >= static_cast<double>(last) ? last : static_cast<std::int64_t>(frame);
}

int RandomRow(uint32_t seed, int rows) {
    // Zero would stay zero through all the shifts, so 1 takes its place. Seed 1 becomes 270369,
    // which for 4 rows gives row 1. The caller must pass at least one row.
    uint32_t s = seed ? seed : 1u;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<int>(s % static_cast<uint32_t>(rows));
}

} // namespace

Glintfield::~Glintfield() = default;

std::vector<Zemble::Particle>& Glintfield::SharedBuffer() {
    static std::vector<Zemble::Particle>* buffer = new std::vector<Zemble::Particle>();  // lives for the process
    return *buffer;
}

std::size_t Glintfield::sharedBufferSize() { return SharedBuffer().size(); }

void Glintfield::SetParticleSystem(Zemble::ParticleSystem* system) {
    if (system == m_ParticleSystem.get()) return;
    m_ParticleSystem = system;
    SetAllDirty();
}

void Glintfield::SetRenderMode(UiParticleRenderMode mode) {
    if (mode == m_RenderMode) return;
    m_RenderMode = mode;
    SetAllDirty();
}

Zemble::Texture* Glintfield::mainTexture() const {
    if (Zemble::Material* m = material())
        if (Zemble::Texture* t = m->GetTexture("_MainTex")) return t;
    // The white texture lets the graphic draw in plain particle colours when there is no material
    // or it has no main texture.
    return Zemble::Texture2D::whiteTexture();
}

void Glintfield::SetMaterialDirty() {
    Zemble::UI::MaskableGraphic::SetMaterialDirty();
    // The renderer's shared material replaces m_Material at each call, so another material
    // assigned to this graphic does not outlast the next one while the renderer has its own.
    if (Zemble::ParticleSystemRenderer* r = particleRenderer_.get())
        if (Zemble::Material* shared = r->sharedMaterial()) m_Material = shared;
}

Zemble::Material* Glintfield::GetModifiedMaterial(Zemble::Material* baseMaterial) {
    // Without clip support the base class is bypassed too, so its masking changes are not applied
    // either.
    if (!m_SupportClip) return baseMaterial;
    Zemble::Material* masked = Zemble::UI::MaskableGraphic::GetModifiedMaterial(baseMaterial);
    if (!masked) return masked;
    // A copy per call: the one made last goes, or every rebuild would leave one behind.
    if (modifiedMaterial_) Zemble::Object::Destroy(modifiedMaterial_.get());
    // The keyword is set on a copy because the masked material may be in use by other graphics.
    // The pointer returned stays valid only until the next call that makes a copy.
    Zemble::Material* copy = Zemble::Material::Create(*masked);
    copy->EnableKeyword("ENABLE_CLIP_RECT_OLD_UIPARTICLE");
    copy->SetHideFlags(52);
    modifiedMaterial_ = copy;
    return copy;
}

void Glintfield::Awake() {
    Zemble::UI::MaskableGraphic::Awake();
    // A system assigned beforehand is kept; the one on this object is only the fallback.
    if (!m_ParticleSystem) m_ParticleSystem = GetComponent<Zemble::ParticleSystem>();
    particleRenderer_ = GetComponent<Zemble::ParticleSystemRenderer>();
    if (Zemble::ParticleSystemRenderer* r = particleRenderer_.get()) {
        if (!m_Material) m_Material = r->sharedMaterial();
        // Only the stretch mode is carried over; for other renderer modes the stored m_RenderMode
        // stands.
        if (r->renderMode == Zemble::ParticleSystemRenderMode::Stretch) m_RenderMode = UiParticleRenderMode::StreachedBillboard;
    }
}

void Glintfield::OnDestroy() {
    Zemble::UI::MaskableGraphic::OnDestroy();
    if (modifiedMaterial_) Zemble::Object::Destroy(modifiedMaterial_.get());
    modifiedMaterial_ = nullptr;
}

void Glintfield::Update() {
    Zemble::ParticleSystem* system = m_ParticleSystem.get();
    if (system && m_IgnoreTimescale) {
        // Stepping by unscaled time keeps the effect moving while the game's time scale is 0.
        system->Simulate(Zemble::Time::unscaledDeltaTime(), true, false);
        SetVerticesDirty();
    } else if (system && system->isPlaying()) {
        SetVerticesDirty();
    }
    // If the renderer stayed on, the particles would be drawn twice. The check runs each frame, so
    // a renderer enabled elsewhere is switched off again at the next Update.
    if (Zemble::ParticleSystemRenderer* r = particleRenderer_.get(); r && r->enabled()) r->SetEnabled(false);
}

void Glintfield::OnPopulateMesh(Zemble::VertexHelper& vh) {
    Zemble::ParticleSystem* system = m_ParticleSystem.get();
    if (!system) {
        Zemble::UI::MaskableGraphic::OnPopulateMesh(vh);
        return;
    }
    std::vector<Zemble::Particle>& buffer = SharedBuffer();
    // A system never holds more than the largest one, whatever its stored count.
    const int most = std::clamp(system->maxParticles, 0, Zemble::ParticleSystem::kMaxParticleCount);
    if (buffer.size() < static_cast<std::size_t>(most)) buffer.resize(static_cast<std::size_t>(most));
    // Only the first count entries belong to this system; those after them may be left over from
    // another instance.
    const int count = system->GetParticles(buffer.data(), static_cast<int>(buffer.size()));
    vh.Clear();

    const bool world = system->simulationSpace == Zemble::ParticleSystemSimulationSpace::World;
    const auto& vol = system->velocityOverLifetime;
    const auto& sheet = system->textureSheetAnimation;
    Zemble::RectTransform* rt = rectTransform();
    for (int i = 0; i < count; ++i) {
        const Zemble::Particle& p = buffer[i];
        Zemble::Vector3 position = p.position;
        // World-space positions are brought into the rect's local space, where the mesh is built.
        // Size and rotation are used as stored.
        if (world && rt) position = rt->InverseTransformPoint(position);
        Zemble::Quaternion rotation = Zemble::Quaternion::Euler(p.rotation3D);
        Zemble::Vector3 size = p.GetCurrentSize3D();
        const float age = p.age();
        const float lifeT = p.startLifetime > 0.0f ? age / p.startLifetime : 0.0f;

        if (m_RenderMode == UiParticleRenderMode::StreachedBillboard) {
            Zemble::Vector3 velocity = p.velocity;
            if (vol.enabled) velocity += Zemble::Vector3(vol.x.Evaluate(lifeT), vol.y.Evaluate(lifeT), vol.z.Evaluate(lifeT));
            // Angle gives 0 to 180 without a side, so the sign comes from velocity.x: moving right
            // gives -90, which turns the quad's up axis to the right, and moving left gives 90.
            float angle = Zemble::Vector3::Angle(velocity, Zemble::Vector3::up);
            if (!(velocity.x < 0.0f)) angle = -angle;
            rotation = Zemble::Quaternion::Euler(0.0f, 0.0f, angle);
            // The quad grows along its direction of travel: height 2, length scale 1, speed scale
            // 0.5 and speed 4 give 2 * 1 + 0.5 * 4 = 4.
            size.y = size.y * m_StretchedLenghScale + m_StretchedSpeedScale * velocity.magnitude();
        }

        const float hw = size.x * 0.5f;
        const float hh = size.y * 0.5f;
        // Bottom left, top left, top right, bottom right; the uv array below must keep the same
        // order.
        const Zemble::Vector3 corners[4] = {{-hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, hh, 0.0f}, {hw, -hh, 0.0f}};
        const Zemble::Color32 colour = p.GetCurrentColor();

        Zemble::Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        if (sheet.enabled) {
            // Tile counts, rows and frames are taken wide: a stored sheet of 65536 x 65536 tiles or
            // a curve value of 1e30 must not wrap an int.
            const std::int64_t tilesX = std::max(1, sheet.numTilesX);
            const std::int64_t tilesY = std::max(1, sheet.numTilesY);
            const float period = p.startLifetime / static_cast<float>(std::max(1, sheet.cycleCount));
            // Position within the current cycle, 0 to 1: a lifetime of 4 with 2 cycles has a
            // period of 2, so age 3 gives 0.5. A zero lifetime gives 0 instead of a division by
            // zero.
            const float t = period > 0.0f ? std::fmod(age, period) / period : 0.0f;
            const float v = sheet.frameOverTime.Evaluate(t);
            std::int64_t frame = 0;
            if (sheet.animation == Zemble::ParticleSystemAnimationType::WholeSheet) {
                // On a 4 x 4 sheet a curve value of 0.5 gives frame 8, and 1.0 gives 16, which is
                // held to the last frame, 15.
                frame = FrameOf(static_cast<double>(v) * static_cast<double>(tilesX * tilesY), tilesX * tilesY - 1);
            } else if (sheet.animation == Zemble::ParticleSystemAnimationType::SingleRow) {
                const std::int64_t row = sheet.rowMode == Zemble::ParticleSystemAnimationRowMode::Random
                                             ? RandomRow(p.randomSeed, static_cast<int>(tilesY))
                                             : sheet.rowIndex;
                // The column is limited to its row before the row offset is added: with 4 columns,
                // row 2 and value 0.5, the frame is 2 + 8 = 10.
                frame = FrameOf(static_cast<double>(v) * static_cast<double>(tilesX), tilesX - 1) + row * tilesX;
            }
            const float du = 1.0f / static_cast<float>(tilesX);
            const float dv = 1.0f / static_cast<float>(tilesY);
            const float u0 = static_cast<float>(frame % tilesX) / static_cast<float>(tilesX);
            // Frames count from the top row while v starts at the bottom, hence the flip. Frame 8
            // of a 4 x 4 sheet is column 0 of row 2, so u0 is 0 and v0 is 0.25.
            const float v0 = static_cast<float>(tilesY - 1 - frame / tilesX) / static_cast<float>(tilesY);
            uv[0] = {u0, v0};
            uv[1] = {u0, v0 + dv};
            uv[2] = {u0 + du, v0 + dv};
            uv[3] = {u0 + du, v0};
        }

        // Taken before the vertices are added, since the triangle indices count from the start of
        // the whole mesh.
        const int base = vh.currentVertCount();
        for (int c = 0; c < 4; ++c) vh.AddVert(position + rotation * corners[c], colour, uv[c]);
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    }
}

} // namespace Glintfield
