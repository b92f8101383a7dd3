/*
 * Walks a name part by part between slashes and refuses it at the first bad part.
 */
#include "platform/engine/base/RelativePath.h"

namespace Zemble {

bool RelativePath::IsSafe(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // The explicit length 3 keeps the zero byte in the set; a plain literal would end before it.
    if (name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

} // namespace Zemble
