#pragma once
// GL: process-wide drawing switches. invertCulling flips which faces are culled for every draw
// that follows (on top of what command buffers set), as a mirrored view needs.
namespace Zemble {

class GL {
public:
    static bool invertCulling() { return invertCulling_; }
    static void SetInvertCulling(bool invert) { invertCulling_ = invert; }

private:
    static inline bool invertCulling_ = false;
};

} // namespace Zemble
