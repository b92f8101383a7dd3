#pragma once
// File-system questions asked in several places, answered one way.
#include <string>

namespace Zemble {

class Files {
public:
    // True for a regular file (or a link to one); false for an empty path, a folder, or when
    // the file system cannot answer.
    static bool Exists(const std::string& path);
};

} // namespace Zemble
