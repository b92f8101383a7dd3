#include "platform/engine/base/RelativePath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Zemble::RelativePath;

// Every shape that any of the loaders, the archive extractor or the packer refuses is refused
// by all of them; names that only look like they climb stay allowed.
TEST(RelativePathTest, NamesThatCouldLeaveTheirFolderAreRefused) {
    struct Case {
        std::string name;
        bool safe;
    } cases[] = {
        {"x", true},
        {"LuaAssetBundle/lua/lib-abc", true},
        {"a..b", true},
        {"a/..b/c", true},
        {"a/b..", true},
        {"...", true},
        {".hidden/file", true},
        {"", false},
        {"/etc/passwd", false},
        {"/", false},
        {"..", false},
        {".", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"a/../b", false},
        {"./a", false},
        {"a/./b", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\b", false},
        {"a\\b", false},
        {"C:/x", false},
        {"C:x", false},
        {"a/b:c", false},
        {std::string("a\0b", 3), false},
        {std::string("a/\0", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(RelativePath::IsSafe(c.name), c.safe) << '"' << c.name << '"';
}

} // namespace
