#pragma once
// Callback types that engine classes hand out: per-camera notices, the application's
// advertising-identifier, low-memory and log callbacks, and an audio clip's sample reader and
// position callbacks. Each is a type of its own (several share a signature).
#include <string>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/NamedDelegate.h"

namespace Zemble {

class Camera;

// Camera.CameraCallback: before or after a camera renders.
using CameraCallback = NamedDelegate<struct CameraCallbackTag, void(Camera* camera)>;
// Application.AdvertisingIdentifierCallback (identifier, tracking enabled, error).
using AdvertisingIdentifierCallback =
    NamedDelegate<struct AdvertisingIdentifierCallbackTag, void(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg)>;
// Application.LowMemoryCallback.
using LowMemoryCallback = NamedDelegate<struct LowMemoryCallbackTag, void()>;
// Application.LogCallback (message, stack trace, type).
using LogCallback = NamedDelegate<struct LogCallbackTag, void(const std::string& condition, const std::string& stackTrace, LogType type)>;
// AudioClip.PCMReaderCallback: fills the sample array.
using PCMReaderCallback = NamedDelegate<struct PCMReaderCallbackTag, void(const std::vector<float>& data)>;
// AudioClip.PCMSetPositionCallback.
using PCMSetPositionCallback = NamedDelegate<struct PCMSetPositionCallbackTag, void(int position)>;

} // namespace Zemble
