#pragma once
// Who hears a rectangle packer's results: a place per rectangle, a failure per id that found
// none, and the end of the cycle.
namespace Vesk::Rendering::SRP::DynamicAtlas {

class RectPackHandler {
public:
    virtual ~RectPackHandler() = default;
    virtual void OnRectPacked(int id, int x, int y, int width, int height, bool isFullRepack) = 0;
    virtual void OnRectPackFailed(int id) = 0;
    virtual void OnRectPackFinished(bool isFullRepack) = 0;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
