#include "render/modules/ModulesLoadHook.h"

#include "render/modules/SRPScheduler.h"
#include "render/modules/culling/Cullings.h"
#include "render/pipeline/PipelineModules.h"

namespace Vesk::Rendering::SRP::Modules {

void ModulesLoadHook::Run() {
    PipelineModules& m = PipelineModules::Get();
    m.SRPScheduler.initialize = [] { SRPScheduler::Instance().Initialize(); };
    m.SRPScheduler.dispose = [] { SRPScheduler::Instance().Dispose(); };
    m.schedulerTick = [] { SRPScheduler::Instance().Update(); };
    m.addFrameListener = [](std::function<void()> listener) -> std::function<void()> {
        SRPScheduler::ListenerHandle handle = SRPScheduler::Instance().AddFrameListener(std::move(listener));
        return [handle] { SRPScheduler::Instance().RemoveFrameListener(handle); };
    };
    m.setRoutineHost = [](PipelineModules::RoutineRunner runner, PipelineModules::RoutineStopAll stopAll) {
        SRPScheduler::SetRoutineHost(std::move(runner), std::move(stopAll));
    };
    m.cullings = &Culling::Cullings::Instance();
    m.cullingsAttributeFlag = [](PipelineContext& context) { return Culling::Cullings::Instance().GetAttributeFlag(context); };
    m.generateHiZ = [](PipelineContext& context) { Culling::Cullings::Instance().GenerateHiZ(context); };
}

} // namespace Vesk::Rendering::SRP::Modules
