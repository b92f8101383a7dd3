#pragma once
// A pair of unit hemispheres made once per process and shared: `hemisphere` faces inward (seen
// from inside the dome), `invertedHemisphere` outward. Nothing destroys them.
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::Environment {

class QzProceduralMesh {
public:
    // The inward hemisphere, building both on first use.
    static Zemble::Mesh* GetHemisphere();
    static Zemble::Mesh* GetInvertedHemisphere();

    static constexpr int kVertexCount = 1618;
    static constexpr int kIndexCount = 6 * kVertexCount;

private:
    static void CreateHemispheres();
    static inline Zemble::Ref<Zemble::Mesh> hemisphere;
    static inline Zemble::Ref<Zemble::Mesh> invertedHemisphere;
};

} // namespace Vesk::Rendering::Environment
