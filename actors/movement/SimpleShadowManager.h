#pragma once
// One blob-shadow batch mesh per material, made on first use and kept across scene loads.
#include <list>
#include <map>

#include "framework/core/Singleton.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {
class Material;
}

namespace Takrel {

class SimpleShadow;
class SimpleShadowMesh;

class SimpleShadowManager : public Singleton<SimpleShadowManager> {
public:
    using ShadowList = std::list<SimpleShadow*>;

    // A shadow's registration with a batch mesh.
    struct ShadowID {
        Zemble::Ref<SimpleShadowMesh> ShadowMesh;
        ShadowList::iterator Node{};
        bool hasNode = false;
        bool IsValid() const { return ShadowMesh.get() != nullptr && hasNode; }
        void Reset() {
            ShadowMesh = nullptr;
            Node = {};
            hasNode = false;
        }
    };

    ShadowID AddShadow(SimpleShadow* shadow);
    void RemoveShadow(const ShadowID& id);
    // The live batch of a material, or null.
    SimpleShadowMesh* MeshOf(const Zemble::Material* material) const;

private:
    std::map<int, Zemble::Ref<SimpleShadowMesh>> shadowMeshs_;
};

} // namespace Takrel
