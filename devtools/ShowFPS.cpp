#include "devtools/ShowFPS.h"

#include <cmath>

#include "boot/GameRoot.h"
#include "devtools/RuntimeGUIMgr.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Profiler.h"

ZEMBLE_REGISTER_COMPONENT(ShowFPS,
    ZEMBLE_FIELD(fpsMeasuringDelta),
    ZEMBLE_FIELD(text))

void ShowFPS::SetSwich(const std::string& value) {
    Zemble::Debug::Log(value);
    showSwitch_ = value == "true";
}

void ShowFPS::Update() {
    if (!RuntimeGUIMgr::Instance().IsGUIOpening() && !Zemble::Debug::isDebugBuild() && !showSwitch_) {
        Write("");
        return;
    }
    elapsed_ += Zemble::Time::deltaTime();
    ++frameCount_;
    if (elapsed_ <= fpsMeasuringDelta) return;
    frameRate_ = std::floor(float(frameCount_) / elapsed_);
    elapsed_ = 0;
    frameCount_ = 0;
    constexpr int64_t kMB = 1000000;
    double luaKB = 0;
    if (GameRoot* root = GameRoot::Instance()) luaKB = root->Collectgarbage("count");
    Write(Zemble::Format("fps:{0} AllReserved:{1} Allocated: {2} Unused:{3} lua:{4}", frameRate_,
                         Zemble::Profiler::GetTotalReservedMemoryLong() / kMB,
                         Zemble::Profiler::GetTotalAllocatedMemoryLong() / kMB,
                         Zemble::Profiler::GetTotalUnusedReservedMemoryLong() / kMB, int64_t(luaKB / 1000)));
}
