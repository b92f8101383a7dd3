#pragma once
// LoadRawImageURL: shows on the raw image of its object the picture named by `url`: an address
// with "://" is downloaded (http and https only), any other text is read as a file path (a
// regular file within the image decoder's limit, read off the main thread). Every
// change of the address loads again; only the download whose address is still current when it
// ends is shown. The textures it made are destroyed once it no longer shows them.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/RawImage.h"

namespace Takrel {

struct LoadRawImageURLFileRead;

class LoadRawImageURL : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(LoadRawImageURL, Zemble::ScriptBehaviour)
public:
    const std::string& URL() const { return url; }
    // The same text does nothing; another one is stored and, when not empty, loaded. A file that
    // cannot be read, is no regular file, is larger than the decoder takes, or is too short for
    // the signature test, throws and changes nothing (a refusal is also logged). A file's bytes
    // are read on a thread of their own and decoded on a later frame.
    void SetURL(const std::string& value);
    bool AutoFitNativeSize() const { return autoFitNativeSize; }
    void SetAutoFitNativeSize(bool value) { autoFitNativeSize = value; }
    bool AutoUpdateAspectRatio() const { return autoUpdateAspectRatio; }
    void SetAutoUpdateAspectRatio(bool value) { autoUpdateAspectRatio = value; }
    bool AutoDisable() const { return autoDisable; }
    void SetAutoDisable(bool value) { autoDisable = value; }

    std::string url;
    bool autoFitNativeSize = false;
    bool autoUpdateAspectRatio = false;
    bool autoDisable = true;
    Zemble::Ref<Zemble::UI::RawImage> rawImage;

    // The pixel format the file's signature asks for (RGBA32 for PNG bytes, else RGB24).
    // Throws Zemble::IndexOutOfRangeException when the test reads past the end.
    static Zemble::TextureFormat FormatBySignature(std::span<const uint8_t> bytes);
    // The largest local file read: the most encoded bytes the image decoder takes.
    static constexpr std::size_t MaxFileBytes = INT32_MAX;
    // Local reads whose bytes are not in yet, for diagnostics and tests.
    static int ReadsRunning();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend struct LoadRawImageURLDownload;
    void Load(const std::string& address);
    // Checks the file and starts reading it; throws when it cannot be used.
    static std::shared_ptr<LoadRawImageURLFileRead> StartFileRead(const std::string& path);
    void Decode(const std::vector<uint8_t>& bytes);
    void Show(Zemble::Texture2D* texture);
    void ClearPicture();
    void ReleaseMade(Zemble::Texture2D* keep);

    // The texture this component made and last put on the image.
    Zemble::Ref<Zemble::Texture2D> made_;
};

} // namespace Takrel
