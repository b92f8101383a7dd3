#pragma once
// Reads a mesh from its bundle JSON:
//   {"indexFormat": 16 | 32,
//    "vertices": [[x, y, z], ...], "normals": [[x, y, z], ...], "tangents": [[x, y, z, w], ...],
//    "uv": [[u, v], ...], "uv2" .. "uv4", "colors": [[r, g, b, a], ...] (0..1) or
//    "colors32": [[r, g, b, a], ...] (0..255),
//    "triangles": [i, ...] or "submeshes": [{"topology": "Triangles", "indices": [i, ...]}, ...]}
// Per-vertex lists must match the vertex count; indices must name vertices and fit the index
// format. Anything else is an error.
//
// A mesh set (".meshes" files) holds named meshes: {"meshes": [{"name": "Rock_LOD1", <the mesh
// keys above>}, ...]}, 1 to 4096 of them, names non-empty and different.
#include <string>
#include <string_view>
#include <vector>

namespace Zemble {

class Mesh;

class MeshJson {
public:
    // A new mesh named `name`, or null with `error` set.
    static Mesh* Read(std::string_view text, const std::string& name, std::string& error);
    // The meshes of a set in document order, or none with `error` set (a damaged mesh fails
    // the whole set).
    static std::vector<Mesh*> ReadSet(std::string_view text, std::string& error);
};

} // namespace Zemble
