#pragma once
// The projection of HUD followers as a parallel-for job: each record's followed world point
// goes through the main camera to the screen, and back from the UI camera's near plane onto
// the follower's canvas plane. The direct path runs the same Project for each follower.
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

// One follower: 11 four-byte fields.
struct FollowJobInput {
    float targetX, targetY, targetZ;  // target position plus offset
    float planeX, planeY, planeZ;     // follower's rect transform position
    float rotX, rotY, rotZ, rotW;     // its rotation
    int id;                           // follower ID
};
static_assert(sizeof(FollowJobInput) == 44);

struct FollowJobOutput {
    float x, y, z;
};

struct FollowProjectJob {
    Zemble::Matrix4x4 viewProjection;
    Zemble::Matrix4x4 inverseUI;
    Zemble::Vector3 eye;
    const FollowJobInput* inputs = nullptr;
    FollowJobOutput* outputs = nullptr;

    // The hit on the follower plane, or (0, 0, 0) when the ray runs parallel to it or the plane
    // lies behind the ray's start.
    static Zemble::Vector3 Project(const Zemble::Matrix4x4& viewProjection, const Zemble::Matrix4x4& inverseUI,
                                   const Zemble::Vector3& eye, const Zemble::Vector3& world,
                                   const Zemble::Vector3& planePosition, const Zemble::Quaternion& planeRotation);

    void Execute(int index) const;
};
