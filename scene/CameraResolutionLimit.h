#pragma once
// Script access to the render-size limits of the main and UI cameras (0: no limit).
#include <cstdint>

#include "render/pipeline/frame/Cameras.h"

class CameraResolutionLimit {
public:
    static int32_t MainCameraResolutionLimit() { return Vesk::Rendering::SRP::Cameras::mainCameraSizeLimit; }
    static void SetMainCameraResolutionLimit(int32_t limit) { Vesk::Rendering::SRP::Cameras::mainCameraSizeLimit = limit; }
    static int32_t UICameraResolutionLimit() { return Vesk::Rendering::SRP::Cameras::uiCameraSizeLimit; }
    static void SetUICameraResolutionLimit(int32_t limit) { Vesk::Rendering::SRP::Cameras::uiCameraSizeLimit = limit; }
};
