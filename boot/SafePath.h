#pragma once
// Checks for paths that come from downloaded data (manifests, hot updates): they must name a
// place below a known folder. Checked on the text, before the file system is asked anything.
#include <string>
#include <string_view>

class SafePath {
public:
    // A relative path that stays below its folder (Zemble::RelativePath::IsSafe).
    static bool IsRelativeInside(std::string_view relative);
    // `path` lies below `folder` ("<folder>/<relative>" with a relative part as above).
    static bool IsInsideFolder(std::string_view path, std::string_view folder);
};
