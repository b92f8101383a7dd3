#pragma once
// TrailRenderer: a trail behind a moving object. While emitting, each frame's end (after
// LateUpdate) adds the object's world position when it is at least minVertexDistance from
// the newest point; points older than `time` seconds (game time) fall off. Clear empties it.
// Its bounds are those of the points (the object's position when there are none).
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Renderer.h"

namespace Zemble {

class TrailRenderer : public Renderer {
    ZEMBLE_COMPONENT(TrailRenderer, Renderer)
public:
    bool emitting = true;
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    float widthMultiplier = 1.0f;
    bool autodestruct = false;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; an index out of range gives zero.
    Vector3 GetPosition(int index) const;
    std::vector<Vector3> GetPositions() const;
    void Clear();
    // Takes a point now (the frame's step calls it; tests may too).
    void Step();

    Bounds localBounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    std::vector<Point> points_;
    int hook_ = 0;
};

} // namespace Zemble
