/*
 * Keeps the live renderers and their culling data in parallel arrays inside one function-local
 * State. Add and Remove touch only the renderer, seen and departed lists and mark the state dirty;
 * Refresh closes the gaps and refills bounds, layer bits and flags, so it must run before those
 * are read by index. TakeVisibility turns the seen marks into a report and clears them for the
 * next frame.
 */
#include "platform/engine/render/RendererRegistry.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"

namespace Zemble {
namespace {
struct State {
    // Left renderers stay as null holes until the next refresh, so order is kept and a scene
    // unload does not cost a shift per renderer.
    std::vector<Renderer*> renderers;
    // Filled by Refresh alone: after an Add this and the next two are shorter than renderers until
    // it runs.
    std::vector<Bounds> bounds;
    std::vector<uint32_t> layerBits;
    std::vector<uint8_t> flags;
    std::vector<uint8_t> seen;
    bool anyScripts = false;
    // Renderers that left while counted visible: the frame's end still tells their scripts.
    std::vector<Ref<Renderer>> departed;
    bool dirty = true;
    unsigned long long epoch = 0;
    int frame = -1;
    unsigned long long placementEpoch = ~0ull;
    unsigned long long layerEpoch = ~0ull;
};
State& state() {
    static State s;
    return s;
}
} // namespace

void RendererRegistry::Add(Renderer* renderer) {
    State& s = state();
    // A non-negative index means already listed, so a second Add neither duplicates nor moves the
    // renderer.
    if (renderer->registryIndex_ >= 0) return;
    renderer->registryIndex_ = static_cast<int>(s.renderers.size());
    s.renderers.push_back(renderer);
    s.seen.push_back(0);
    s.dirty = true;
    ++s.epoch;
}

void RendererRegistry::Remove(Renderer* renderer) {
    State& s = state();
    int index = renderer->registryIndex_;
    // The slot must still hold this renderer; a stale index would otherwise blank another's entry.
    if (index < 0 || static_cast<size_t>(index) >= s.renderers.size() || s.renderers[static_cast<size_t>(index)] != renderer) return;
    s.renderers[static_cast<size_t>(index)] = nullptr;
    s.seen[static_cast<size_t>(index)] = 0;
    renderer->registryIndex_ = -1;
    s.dirty = true;
    ++s.epoch;
    if (renderer->isVisible()) s.departed.push_back(renderer);
}

void RendererRegistry::Invalidate() {
    state().dirty = true;
    ++state().epoch;
}

unsigned long long RendererRegistry::epoch() { return state().epoch; }

void RendererRegistry::Refresh() {
    State& s = state();
    // All four must hold to reuse the arrays. The frame test forces a refill each frame even in a
    // still scene, which picks up plain fields such as shadowCastingMode.
    if (!s.dirty && s.frame == Time::frameCount() && s.placementEpoch == Transform::PlacementEpoch() &&
        s.layerEpoch == GameObject::LayerEpoch())
        return;
    // Compact the holes, the seen marks moving with their renderers.
    size_t kept = 0;
    // kept never passes i, so copying down in place loses nothing: [A, null, C] becomes [A, C] and
    // C's index goes from 2 to 1.
    for (size_t i = 0; i < s.renderers.size(); ++i) {
        if (!s.renderers[i]) continue;
        s.renderers[kept] = s.renderers[i];
        s.seen[kept] = s.seen[i];
        s.renderers[kept]->registryIndex_ = static_cast<int>(kept);
        ++kept;
    }
    s.renderers.resize(kept);
    s.seen.resize(kept);
    s.bounds.resize(kept);
    s.layerBits.resize(kept);
    s.flags.resize(kept);
    s.anyScripts = false;
    for (size_t i = 0; i < kept; ++i) {
        Renderer* r = s.renderers[i];
        s.bounds[i] = r->bounds();
        // Shifting by a negative count or by 32 and more is undefined, hence the range test; layer
        // 5 gives 32.
        int layer = r->gameObject()->layer();
        // A renderer forced off is in no layer, so one mask test leaves it out.
        s.layerBits[i] = layer >= 0 && layer < 32 && !r->forceRenderingOff ? (1u << layer) : 0u;
        uint8_t f = 0;
        if (r->forceRenderingOff) f |= ForcedOff;
        if (r->shadowCastingMode != ShadowCastingMode::Off) f |= CastsShadows;
        if (r->GetComponent<ScriptBehaviour>()) f |= HasScripts;
        s.flags[i] = f;
        s.anyScripts |= (f & HasScripts) != 0;
    }
    s.dirty = false;
    s.frame = Time::frameCount();
    s.placementEpoch = Transform::PlacementEpoch();
    s.layerEpoch = GameObject::LayerEpoch();
}

const std::vector<Renderer*>& RendererRegistry::renderers() { return state().renderers; }
const std::vector<Bounds>& RendererRegistry::bounds() { return state().bounds; }
const std::vector<uint32_t>& RendererRegistry::layerBits() { return state().layerBits; }
const std::vector<uint8_t>& RendererRegistry::flags() { return state().flags; }
// An index is good only until the next Refresh, which may move renderers down.
std::vector<uint8_t>& RendererRegistry::seen() { return state().seen; }
bool RendererRegistry::anyScripts() { return state().anyScripts; }

std::vector<RendererRegistry::Visibility> RendererRegistry::TakeVisibility() {
    State& s = state();
    std::vector<Visibility> out;
    out.reserve(s.renderers.size() + s.departed.size());
    for (size_t i = 0; i < s.renderers.size(); ++i) {
        if (!s.renderers[i]) continue;
        out.push_back({s.renderers[i], s.seen[i] != 0});
        s.seen[i] = 0;
    }
    // A renderer that left and rejoined has an index again and was listed by the loop above, so a
    // second entry calling it unseen is withheld.
    for (Ref<Renderer>& r : s.departed)
        if (Renderer* live = r.get(); live && live->registryIndex_ < 0) out.push_back({std::move(r), false});
    s.departed.clear();
    return out;
}

} // namespace Zemble
