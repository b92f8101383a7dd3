/*
 * Keeps one process-wide list of material copies, one for each mix of base material and stencil
 * settings, with a count of users. Add finds or makes the copy and Remove gives one use back, so
 * each Add that returned a variant needs one Remove. A base material handed back unchanged is not
 * listed, and Remove ignores it. The list has no lock, so calls must not overlap between threads.
 */
#include "platform/ui/StencilMaterial.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/base/Debug.h"

namespace Zemble {

namespace {

// The base and the six integers form the key, custom is the variant made for them, and count is
// the number of uses not yet given back.
struct Entry {
    Ref<Material> base;
    Ref<Material> custom;
    int stencilId, operation, compare, readMask, writeMask, colorMask;
    bool useAlphaClip;
    int count;
};

std::vector<Entry>& entries() {
    // Built on first use, so static initialisation order between source files does not matter.
    static std::vector<Entry> list;
    return list;
}

} // namespace

Material* StencilMaterial::Add(Material* baseMaterial, int stencilID, StencilOp operation, CompareFunction compareFunction,
                               int colorWriteMask, int readMask, int writeMask) {
    if (!baseMaterial) return nullptr;
    // Nothing to do: the base material draws as it is.
    if ((stencilID <= 0 && colorWriteMask == ColorWriteMask::All) || !baseMaterial) return baseMaterial;
    auto& list = entries();
    // Variants of materials that are gone are of no use to anyone.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.base || !e.custom; }), list.end());
    int op = static_cast<int>(operation), cmp = static_cast<int>(compareFunction);
    for (Entry& e : list) {
        if (e.base.get() == baseMaterial && e.stencilId == stencilID && e.operation == op && e.compare == cmp &&
            e.readMask == readMask && e.writeMask == writeMask && e.colorMask == colorWriteMask) {
            // Two Adds with equal arguments return the same pointer with a count of 2; the variant
            // then lives until the second Remove.
            ++e.count;
            return e.custom.get();
        }
    }
    Material* custom = Material::Create(*baseMaterial);
    // The copy exists only at run time and is kept out of saved scenes.
    custom->SetHideFlags(HideFlags::HideAndDontSave);
    custom->SetName("Stencil Id:" + std::to_string(stencilID) + ", Op:" + std::to_string(op) + ", Comp:" + std::to_string(cmp) +
                    ", WriteMask:" + std::to_string(writeMask) + ", ReadMask:" + std::to_string(readMask) +
                    ", ColorMask:" + std::to_string(colorWriteMask) + " (" + baseMaterial->name() + ")");
    // These names have to match the shader's properties for the settings to reach the draw.
    custom->SetInt("_Stencil", stencilID);
    custom->SetInt("_StencilOp", op);
    custom->SetInt("_StencilComp", cmp);
    custom->SetInt("_StencilReadMask", readMask);
    custom->SetInt("_StencilWriteMask", writeMask);
    custom->SetInt("_ColorMask", colorWriteMask);
    list.push_back({Ref<Material>(baseMaterial), Ref<Material>(custom), stencilID, op, cmp, readMask, writeMask, colorWriteMask, false, 1});
    return custom;
}

void StencilMaterial::Remove(Material* customMaterial) {
    if (!customMaterial) return;
    auto& list = entries();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->custom.get() != customMaterial) continue;
        if (--it->count == 0) {
            // Taken before the erase destroys the entry. Erasing first also means the list does
            // not hold the material while it is being destroyed.
            Material* doomed = it->custom.get();
            list.erase(it);
            Object::DestroyImmediate(doomed);
        }
        // Needed after an erase, since the iterator is no longer valid for another step.
        return;
    }
}

void StencilMaterial::ClearAll() {
    auto& list = entries();
    // Ignores the counts: variants still in use are destroyed too, so pointers from earlier Adds
    // must not be used afterwards.
    for (Entry& e : list)
        if (e.custom) Object::DestroyImmediate(e.custom.get());
    list.clear();
}

int StencilMaterial::UseCount(const Material* customMaterial) {
    for (const Entry& e : entries())
        if (e.custom.get() == customMaterial) return e.count;
    return 0;
}

} // namespace Zemble
