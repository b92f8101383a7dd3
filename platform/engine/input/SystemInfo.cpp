/*
 * Answers questions about the device from one stored set of facts. The first query fills the set
 * from the machine unless SetFacts came earlier, and later queries reuse it until Reset empties
 * it. Changes to single facts go through a copy that is stored back whole.
 */
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

namespace Zemble {

namespace {

std::optional<DeviceFacts>& stored() {
    static std::optional<DeviceFacts> facts;
    return facts;
}

std::string CpuModel() {
    std::string text;
    try {
        text = RegularFile::ReadText("/proc/cpuinfo", 1 << 20);
    } catch (const IOException&) {
        return "Unknown processor";
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The file repeats this entry for each logical processor on x86; the first one with a
        // value is returned.
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                auto start = line.find_first_not_of(' ', colon + 1);
                if (start != std::string::npos) return line.substr(start);
            }
        }
    }
    return "Unknown processor";
}

SystemLanguage LanguageFromEnvironment() {
    const char* lang = std::getenv("LANG");
    std::string text = lang ? lang : "";
    // The region prefixes must be tested before plain zh: zh_CN.UTF-8 stops here, while
    // zh_TW.UTF-8 falls through to Traditional. An unset LANG matches nothing and gives English.
    if (text.rfind("zh_CN", 0) == 0 || text.rfind("zh_SG", 0) == 0) return SystemLanguage::ChineseSimplified;
    if (text.rfind("zh", 0) == 0) return SystemLanguage::ChineseTraditional;
    if (text.rfind("ja", 0) == 0) return SystemLanguage::Japanese;
    if (text.rfind("ko", 0) == 0) return SystemLanguage::Korean;
    if (text.rfind("de", 0) == 0) return SystemLanguage::German;
    if (text.rfind("fr", 0) == 0) return SystemLanguage::French;
    return SystemLanguage::English;
}

} // namespace

DeviceFacts SystemInfo::ReadMachine() {
    DeviceFacts facts;
    facts.processorType = CpuModel();
    // The standard lets this call return 0 when the count cannot be determined.
    facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    facts.graphicsDeviceName = "Zemble Software Renderer";
    facts.graphicsDeviceVersion = "OpenGL ES 3.2 Zemble";
    facts.graphicsShaderLevel = 50;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // Dividing by 1024 before multiplying keeps the product small: 4194304 pages of 4096 bytes
    // give 4096 * 4096 / 1024 = 16384 MB. If either query fails the size stays 0.
    if (pages > 0 && pageSize > 0) facts.systemMemorySize = static_cast<int>((pages / 1024) * pageSize / 1024);
    facts.graphicsMemorySize = 0;
    facts.systemLanguage = LanguageFromEnvironment();
    return facts;
}

// The reference points into the stored set: SetFacts changes what it shows, and Reset ends its
// life.
const DeviceFacts& SystemInfo::Facts() {
    if (!stored()) stored() = ReadMachine();
    return *stored();
}

void SystemInfo::SetFacts(const DeviceFacts& facts) { stored() = facts; }

void SystemInfo::Reset() { stored().reset(); }

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    // The known-format test is needed because an unknown number is absent from the exception set
    // too and would otherwise count as supported.
    return IsKnownRenderTextureFormat(format) && Facts().unsupportedRenderTextureFormats.count(format) == 0;
}

bool SystemInfo::SupportsLoadStoreFormat(RenderTextureFormat format) {
    return IsKnownRenderTextureFormat(format) && Facts().unsupportedLoadStoreFormats.count(format) == 0;
}

void SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat format, bool supported) {
    // Facts() fills the set if it is empty, so the machine's other facts are kept even when this
    // is the first call.
    DeviceFacts facts = Facts();
    if (supported) {
        facts.unsupportedRenderTextureFormats.erase(format);
    } else {
        facts.unsupportedRenderTextureFormats.insert(format);
    }
    SetFacts(facts);
}

} // namespace Zemble
