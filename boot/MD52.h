#pragma once
// The whole MD5 digest of a text, as 32 lower-case hexadecimal digits.
#include <string>
#include <string_view>

class MD52 {
public:
    static std::string GetMD5(std::string_view text);
};
