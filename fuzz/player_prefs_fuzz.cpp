// "PlayerPrefs.json" as found on the device (written by an older build, cut short, edited).
// Read as a new process would, then every value asked for and the file saved again.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    Zemble::Application::SetPersistentDataPath((FuzzSupport::Scratch() / "persistent").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::WriteFile(Zemble::PlayerPrefs::FilePath(), data, size);
    Zemble::PlayerPrefs::Reload();
    for (const char* key : {"a", "key", "client_save_init_urls", "PackageVersion", ""}) {
        Zemble::PlayerPrefs::HasKey(key);
        Zemble::PlayerPrefs::GetInt(key, 1);
        Zemble::PlayerPrefs::GetFloat(key, 1.5f);
        Zemble::PlayerPrefs::GetString(key, "none");
    }
    Zemble::PlayerPrefs::SetInt("fuzz", 1);
    Zemble::PlayerPrefs::Save();
    return 0;
}
