#pragma once
// Builds the shipped asset store from a source folder: Lua bundles with their Lua manifest,
// the bundles named in bundles.json with the manifest bundle, version.txt and file_list.txt.
// The same source always gives the same bytes. README.md in this folder describes the source
// format.
#include <string>
#include <vector>

namespace Packer {

struct PackResult {
    bool ok = false;
    std::string error;                   // why packing stopped
    std::vector<std::string> written;    // files written, relative to the output folder
};

class BundlePacker {
public:
    PackResult Pack(const std::string& sourceDir, const std::string& outputDir);

    // The script key of a Lua file: ".lua" and ".bytes" appended when missing, the script
    // root in front, all lower case ("lib/startup.lua" -> "assets/game/luabundle/lib/startup.lua.bytes").
    static std::string ScriptKey(const std::string& luaFile);
    // The version text of a manifest: a 397-fold over the bundles' hash words.
    struct VersionInput {
        std::string hash;
        bool hasVariant = false;
    };
    static std::string CalculateVersion(const std::vector<VersionInput>& bundlesInOrder);
};

} // namespace Packer
