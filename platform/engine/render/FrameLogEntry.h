#pragma once
// One executed GPU operation as the frame log keeps it: which frame, queue and command
// buffer, the operation, the targets bound with their load and store actions, the resources
// it read or wrote (by name and id, with their state at that moment), the material pass,
// values and keywords set, sizes, and the error when it was skipped.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/render/RenderCommand.h"

namespace Zemble {

// How a resource stood when an operation used it.
enum class ResourceState { Live, Released, Undefined };

struct FrameLogEntry {
    struct Target {
        std::string name;
        int id = 0;  // texture instance id, property id of a temporary, 0 for the camera target
        int mip = 0;
        int face = -1;
        int slice = 0;
        RenderBufferLoadAction load = RenderBufferLoadAction::Load;
        RenderBufferStoreAction store = RenderBufferStoreAction::Store;
        bool depth = false;
    };
    struct Resource {
        std::string role;  // "source", "destination", a property name, "mesh", "arguments" ...
        std::string name;
        int id = 0;
        bool write = false;
        ResourceState state = ResourceState::Live;
    };

    int frame = 0;
    std::string queue;
    std::string buffer;
    CommandOp op = CommandOp::BeginSample;
    std::vector<Target> targets;
    std::vector<Resource> resources;
    std::string material;
    std::string shader;
    int pass = -1;
    std::string passName;
    std::vector<std::string> values;
    std::vector<std::string> keywords;
    int width = 0, height = 0;
    int count = 0;      // vertices, indices or instances drawn, elements copied
    size_t bytes = 0;   // bytes written or copied
    std::string error;  // set when the operation was skipped

    const char* opName() const { return CommandOpName(op); }
    const Resource* FindResource(const std::string& role) const;
    // One line: "frame 3 Graphics [Bloom] Blit pass 1 src=_Source(-5) dst=... ".
    std::string Describe() const;
};

} // namespace Zemble
