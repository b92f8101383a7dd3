#pragma once
// Reads files shipped in the package (the streaming-assets folder) through the platform's
// asset manager: whole texts decoded as ASCII, and existence tests by folder listing. Each
// folder is listed once and kept; the listing is dropped when the streaming-assets folder
// changes.
#include <set>
#include <string>

namespace Takrel {

class StreamingAssets {
public:
    // The whole file read in one go, bytes above 127 as '?'; empty (error logged) when it
    // cannot be opened.
    static std::string ReadAllText(const std::string& filePath);
    // Whether the file name is listed in its folder.
    static bool Existed(const std::string& filePath);
    // The names directly in the folder ("" is the root).
    static const std::set<std::string>& GetFilesInDir(const std::string& folder);
    // Forgets the kept listings.
    static void Reset();
};

} // namespace Takrel
