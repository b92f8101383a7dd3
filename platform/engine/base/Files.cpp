/*
 * A failed lookup yields false, because the error_code overload is used instead of the throwing
 * one.
 */
#include "platform/engine/base/Files.h"

#include <filesystem>
#include <system_error>

namespace Zemble {

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace Zemble
