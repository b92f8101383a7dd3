#pragma once
// Placement from three numbers and look-ups of descendants by name. Main thread only.
#include <string_view>

#include "platform/engine/core/Transform.h"

namespace Takrel {

class TransformExtensions {
public:
    static void SetPosition(Zemble::Transform* transform, float x, float y, float z);
    static void SetLocalPosition(Zemble::Transform* transform, float x, float y, float z);
    static void SetLocalScale(Zemble::Transform* transform, float x, float y, float z);

    // Follows "a/b/c": at each step the first direct child (in child order) named exactly as
    // the segment; null as soon as one has no match. An empty path gives the transform itself.
    static Zemble::Transform* FindHard(Zemble::Transform* transform, std::string_view path);

    // Depth-first, pre-order search of the transform and all its descendants (children in
    // order) for the first whose name equals one of the names; null if none. Names are
    // compared whole: a name with slashes is not a path.
    static Zemble::Transform* FindByName(Zemble::Transform* transform, std::string_view name);
    static Zemble::Transform* FindByName(Zemble::Transform* transform, std::string_view name1, std::string_view name2);
    static Zemble::Transform* FindByName(Zemble::Transform* transform, std::string_view name1, std::string_view name2,
                                         std::string_view name3);
};

} // namespace Takrel
