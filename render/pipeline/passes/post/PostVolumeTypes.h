#pragma once
// The post-processing volume components by name, so profiles in bundles can set them.

namespace Vesk::Rendering::SRP {

class PostVolumeTypes {
public:
    // Registered at start-up by this library's own initialiser; repeating it changes nothing.
    static void Register();
};

} // namespace Vesk::Rendering::SRP
