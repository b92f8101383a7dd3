#pragma once
// The one check for names that are joined below a folder: bundle and asset names, archive
// entries, hot-update files, the packer's inputs. Such names come from downloaded or packed
// data, so they are checked on the text alone, before the file system is asked anything,
// and every place refuses the same shapes.
#include <string_view>

namespace Zemble {

class RelativePath {
public:
    // A relative name that stays below its folder. Refused: the empty name, an absolute name,
    // a backslash, a zero byte, a colon anywhere (drive letters, streams), and any part that
    // is empty ("a//b", a trailing '/'), "." or "..".
    static bool IsSafe(std::string_view name);
};

} // namespace Zemble
