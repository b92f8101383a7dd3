#include "framework/native/ChannelUserInfo.h"

#include <cstdio>

namespace Takrel {

namespace {

void AppendString(std::string& out, const JavaText& text) {
    out += '"';
    if (text) {
        for (unsigned char c : *text) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
            }
        }
    }
    out += '"';
}

void Key(std::string& out, const char* key) {
    out += '"';
    out += key;
    out += "\": ";
}

} // namespace

std::string ChannelUserInfo::GetJson() const {
    std::string out = "{";
    auto number = [&](const char* key, long long value, bool last = false) {
        Key(out, key);
        out += std::to_string(value);
        if (!last) out += ", ";
    };
    auto text = [&](const char* key, const JavaText& value, const char* separator = ", ") {
        Key(out, key);
        AppendString(out, value);
        out += separator;
    };
    number("ZoneID", ZoneID);
    text("ZoneName", ZoneName);
    number("RoleID", RoleID);
    text("RoleName", RoleName);
    number("RoleLevel", RoleLevel);
    number("Currency", Currency);
    number("Diamond", Diamond);
    number("VIP", VIP);
    text("GuildName", GuildName);
    text("UserID", UserID);
    Key(out, "CreateTime");
    out += '"' + std::to_string(CreateTime) + "\",";
    text("ProductName", ProductName);
    text("ProductDesc", ProductDesc);
    text("Ratio", Ratio);
    text("paramStr", paramStr);
    text("roleCapability", RoleCapability, "");
    out += '}';
    return out;
}

} // namespace Takrel
