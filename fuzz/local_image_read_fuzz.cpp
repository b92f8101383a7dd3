// Fuzz target: the raw-image loader's local file read. The first byte picks what the path names
// (a regular file holding the rest of the input, a folder, a FIFO, a link to a device, a link to
// the file, nothing); the loader must refuse all but regular files at once, read those off the
// main thread and decode them there, never block and never crash.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "framework/ui/display/LoadRawImageURL.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace {

std::unique_ptr<Zemble::FrameStepper> engine;

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    engine = std::make_unique<Zemble::FrameStepper>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 1 << 20) return 0;
    if (!engine) LLVMFuzzerInitialize(nullptr, nullptr);
    namespace fs = std::filesystem;
    const fs::path folder = FuzzSupport::Scratch() / "read";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder);
    const fs::path file = folder / "picture.png", named = folder / "named.png";
    FuzzSupport::WriteFile(file, data + 1, size - 1);
    const int kind = data[0] % 6;
    switch (kind) {
    case 0: fs::copy_file(file, named); break;
    case 1: fs::create_directory(named); break;
    case 2: Check(::mkfifo(named.c_str(), 0600) == 0); break;
    case 3: fs::create_symlink("/dev/zero", named); break;
    case 4: fs::create_symlink(file, named); break;
    default: break;
    }

    Zemble::GameObject* go = Zemble::GameObject::Create("Picture");
    go->AddComponent<Zemble::RectTransform>();
    go->AddComponent<Zemble::UI::RawImage>();
    auto* loader = go->AddComponent<Takrel::LoadRawImageURL>();
    bool refused = false;
    try {
        loader->SetURL(named.string());
    } catch (const Zemble::IOException&) {
        refused = true;
    } catch (const Zemble::IndexOutOfRangeException&) {
        refused = true;  // too short for the signature test
    }
    if (kind == 1 || kind == 2 || kind == 3 || kind == 5) Check(refused);
    // The read is a real thread; a regular file of at most a megabyte ends well within this.
    for (int spin = 0; spin < 20000 && Takrel::LoadRawImageURL::ReadsRunning() > 0; ++spin)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    Check(Takrel::LoadRawImageURL::ReadsRunning() == 0);
    engine->Step(2);
    Zemble::Object::DestroyImmediate(go);
    engine->Step(1);
    return 0;
}
