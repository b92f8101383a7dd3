#pragma once
// Which texture copies the device can do (flags, by the engine's numbers).
namespace Zemble {

enum class CopyTextureSupport {
    None = 0,
    Basic = 1,
    Copy3D = 2,
    DifferentTypes = 4,
    TextureToRT = 8,
    RTToTexture = 16,
};

constexpr CopyTextureSupport operator|(CopyTextureSupport a, CopyTextureSupport b) {
    return static_cast<CopyTextureSupport>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CopyTextureSupport operator&(CopyTextureSupport a, CopyTextureSupport b) {
    return static_cast<CopyTextureSupport>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(CopyTextureSupport set, CopyTextureSupport flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

} // namespace Zemble
