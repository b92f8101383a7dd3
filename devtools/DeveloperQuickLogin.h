#pragma once
// The quick-login preferences the developer login reads.
#include <string>

class DeveloperQuickLogin {
public:
    static std::string UserName();
    static void SetUserName(const std::string& value);
    static std::string Path();
    static void SetPath(const std::string& value);
    // "1" when nothing is stored.
    static std::string ServerId();
    static void SetServerId(const std::string& value);
};
