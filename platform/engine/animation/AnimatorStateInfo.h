#pragma once
// What the animator reports about one of its states: which state it is and where its
// playback stands.
namespace Zemble {

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    // Whole loops count: 1.3 is 30% into the second loop.
    float normalizedTime = 0.0f;
    // Seconds of one loop.
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(int nameHash) const { return nameHash == fullPathHash || nameHash == shortNameHash; }
    bool IsTag(int hash) const { return hash == tagHash; }
};

} // namespace Zemble
