#pragma once
// The full-screen quad every full-screen draw uses, made on first use and kept.
namespace Zemble {
class Mesh;
}

namespace Vesk::Rendering::SRP {

class RenderingUtils {
public:
    static Zemble::Mesh* fullscreenMesh();
    // Forgets the mesh (tests that destroy the engine's objects).
    static void Reset();
};

} // namespace Vesk::Rendering::SRP
