#include "boot/SafePath.h"

#include "platform/engine/base/RelativePath.h"

bool SafePath::IsRelativeInside(std::string_view relative) { return Zemble::RelativePath::IsSafe(relative); }

bool SafePath::IsInsideFolder(std::string_view path, std::string_view folder) {
    if (folder.empty() || path.size() <= folder.size() + 1) return false;
    if (path.substr(0, folder.size()) != folder || path[folder.size()] != '/') return false;
    return IsRelativeInside(path.substr(folder.size() + 1));
}
