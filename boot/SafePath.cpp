#include "boot/SafePath.h"

bool SafePath::IsRelativeInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return false;
    if (relative.size() >= 2 && relative[1] == ':') return false; // a drive letter
    size_t start = 0;
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos) slash = relative.size();
        if (relative.substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
}

bool SafePath::IsInsideFolder(std::string_view path, std::string_view folder) {
    if (folder.empty() || path.size() <= folder.size() + 1) return false;
    if (path.substr(0, folder.size()) != folder || path[folder.size()] != '/') return false;
    return IsRelativeInside(path.substr(folder.size() + 1));
}
