/*
 * Gives the post-processing tests a ready pipeline asset, ways to attach volumes and effects to
 * cameras, and queries over what was recorded while rendering. A test sets up the asset or a
 * profile first, runs a frame or a single step, and then reads the log singleton through Entries
 * and the helpers built on it. The step and its effects are looked up in the live pipeline, which
 * is why those lookups go through Context first.
 */
#pragma once
// A pipeline with the default resources, every post effect allowed for both camera kinds, and
// cameras that carry a volume whose profile the test fills.
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeProfile.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/passes/post/PostProcessing.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

namespace posttest {

using namespace pipelinetest;

constexpr PostProcessingFlag kAllPost = PostProcessingFlag(63);

class PostTest : public PipelineTest {
protected:
    PostTest() {
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        asset->postProcessing.scenePostProcessing = kAllPost;
        asset->postProcessing.uiPostProcessing = kAllPost;
    }

    // A volume on the camera's object with an empty profile.
    Zemble::VolumeProfile* AddVolume(Zemble::Camera* camera) {
        auto* volume = camera->gameObject()->AddComponent<Zemble::Volume>();
        auto* profile = Zemble::Object::Create<Zemble::VolumeProfile>();
        // The volume gets the same profile object that is returned, so effects added afterwards
        // still reach it.
        volume->sharedProfile = Zemble::Ref<Zemble::VolumeProfile>(profile);
        return profile;
    }
    template <class T>
    static T* Add(Zemble::VolumeProfile* profile) {
        return profile->Add<T>(false);
    }

    // The pipeline's context once its frame driver exists (made by the first frame).
    PipelineContext& Context() {
        // An empty frame is enough to create the frame driver, and no camera is needed for it.
        if (!Pipeline().forwardRender()) Frame({});
        return pipeline->forwardRender()->context();
    }
    PostProcessing& Post() {
        // Called for its side effect: without it the frame driver below could still be null.
        Context();
        for (const StepEntry& e : Pipeline().forwardRender()->steps()) {
            // The cast is unchecked, so it relies on this step name belonging to a PostProcessing
            // object.
            if (e.name == "PostProcessing") return *static_cast<PostProcessing*>(e.step);
        }
        throw std::runtime_error("no post-processing step");
    }
    template <class T>
    T& Effect() {
        for (const auto& e : Post().effects()) {
            // Returns the first effect that is a T or derives from it; a missing one throws, so
            // callers get a reference without a null check.
            if (auto* t = dynamic_cast<T*>(e.get())) return *t;
        }
        throw std::runtime_error("no such effect");
    }

    // The log keeps growing until it is cleared, so a test that loops over cases must clear it per
    // case or it also matches entries of earlier ones. Without an operation, entries of every kind
    // for that buffer are returned.
    static std::vector<const Zemble::FrameLogEntry*> Entries(const std::string& buffer, std::optional<Zemble::CommandOp> op = std::nullopt) {
        return Zemble::FrameLog::instance().Filter(buffer, op);
    }
    static std::vector<int> Passes(const std::string& buffer, Zemble::CommandOp op = Zemble::CommandOp::Blit) {
        std::vector<int> passes;
        for (const auto* e : Entries(buffer, op)) passes.push_back(e->pass);
        return passes;
    }
    static bool HasKeyword(const Zemble::FrameLogEntry& e, const std::string& keyword) {
        return std::find(e.keywords.begin(), e.keywords.end(), keyword) != e.keywords.end();
    }
    // Matches the name against the role of each resource in the allocation entries and returns the
    // first hit, or null when no such texture was requested.
    static const Zemble::FrameLogEntry* Temporary(const std::string& name) {
        for (const auto* e : Entries("", Zemble::CommandOp::GetTemporaryRT)) {
            for (const auto& t : e->resources)
                if (t.role == name) return e;
        }
        return nullptr;
    }
    static std::string Dump() { return Zemble::FrameLog::instance().Dump(); }
};

} // namespace posttest
