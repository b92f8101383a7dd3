#pragma once
// The player's account and role as the publishing channel's SDK wants them: one JSON text
// (GetJson) sent with login, logout, payment and the role reports. Numbers start at 0, texts
// absent.
#include <cstdint>
#include <string>

#include "framework/native/JavaText.h"

namespace Takrel {

class ChannelUserInfo {
public:
    std::int32_t ZoneID = 0;
    JavaText ZoneName;
    std::int32_t RoleID = 0;
    JavaText RoleName;
    std::int32_t RoleLevel = 0;
    std::int32_t Currency = 0;
    std::int32_t Diamond = 0;
    std::int32_t VIP = 0;
    JavaText GuildName;
    JavaText UserID;
    std::int64_t CreateTime = 0;
    JavaText ProductName;
    JavaText ProductDesc;
    JavaText Ratio;
    JavaText paramStr;
    JavaText RoleCapability;

    // The members in this order, ", " between them but a bare "," before "ProductName" (the
    // SDK's parser was written against that text), CreateTime as digits in quotes, and the
    // last key "roleCapability". Absent texts are empty strings.
    std::string GetJson() const;
};

} // namespace Takrel
