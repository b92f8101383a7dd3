#pragma once
// One vertex attribute of a mesh's GPU copy: which channel, the format each of its components
// is stored in, how many components, and the vertex stream that holds it (the engine's
// numbers).
#include <cstdint>

namespace Zemble {

enum class VertexAttribute {
    Position = 0, Normal, Tangent, Color,
    TexCoord0, TexCoord1, TexCoord2, TexCoord3, TexCoord4, TexCoord5, TexCoord6, TexCoord7,
    BlendWeight, BlendIndices,
};

enum class VertexAttributeFormat { Float32 = 0, Float16, UNorm8, SNorm8, UNorm16, SNorm16, UInt8, SInt8, UInt16, SInt16, UInt32, SInt32 };

struct VertexAttributeDescriptor {
    VertexAttribute attribute = VertexAttribute::Position;
    VertexAttributeFormat format = VertexAttributeFormat::Float32;
    int dimension = 3;
    int stream = 0;

    // Bytes of one component.
    static int FormatSize(VertexAttributeFormat format) {
        switch (format) {
        case VertexAttributeFormat::Float32:
        case VertexAttributeFormat::UInt32:
        case VertexAttributeFormat::SInt32: return 4;
        case VertexAttributeFormat::Float16:
        case VertexAttributeFormat::UNorm16:
        case VertexAttributeFormat::SNorm16:
        case VertexAttributeFormat::UInt16:
        case VertexAttributeFormat::SInt16: return 2;
        default: return 1;
        }
    }
    int size() const { return FormatSize(format) * dimension; }
    friend bool operator==(const VertexAttributeDescriptor&, const VertexAttributeDescriptor&) = default;
};

} // namespace Zemble
