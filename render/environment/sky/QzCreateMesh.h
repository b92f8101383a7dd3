#pragma once
// Builds unit octahedron spheres: a chosen subdivision level and one of eight UV mappings.
// Vertices on a coordinate plane are split so every triangle maps its UVs from its own side
// of the seam.
#include <string>
#include <vector>

#include "platform/engine/assets/Mesh.h"

namespace Vesk::Rendering::Environment {

enum class UVMode {
    Sphere = 0,
    Panorama,
    PanoramaMirrorDown,
    Dome,
    DomeMirrorDown,
    DomeDouble,
    FishEyeMirrored,
    FishEye360,
};

const char* UVModeName(UVMode mode);

class QzCreateMesh {
public:
    struct MeshData {
        Zemble::Mesh* mesh = nullptr;
        std::vector<int> triangles;
        std::vector<Zemble::Vector3> vertices;
        std::vector<Zemble::Vector3> normals;
        std::vector<Zemble::Vector4> tangents;
        std::vector<Zemble::Vector2> uv;
    };

    // A new mesh named `name` followed by the mode's name; subdivisions are clamped to 0..6
    // with a warning. An unknown mode throws ArgumentException "Invalid uv mode: <value>".
    static Zemble::Mesh* CreateSphere(const std::string& name, int subdivisions, UVMode mode);

    // The same data without making a mesh (also what CreateSphere applies).
    static MeshData BuildSphereData(int subdivisions, UVMode mode);

    // Left, back, right, forward: the equator directions walked around each ring.
    static const Zemble::Vector3 directions[4];
};

} // namespace Vesk::Rendering::Environment
