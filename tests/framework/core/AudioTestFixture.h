#pragma once
// Shared pieces of the audio tests: a stepped engine with a seeded random source, clips of
// chosen lengths, items built in code, and a log recorder on the module loggers.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/AudioItem.h"
#include "framework/core/AudioManager.h"
#include "framework/core/AudioSourcePool.h"
#include "framework/core/ILogAppender.h"
#include "framework/core/LogItem.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Random.h"

namespace AudioTests {

class LogRecorder : public Takrel::ILogAppender {
public:
    void AppendLog(const Takrel::LogItem& item) override { lines.push_back(item.ModuleName + "|" + item.Message); }
    std::vector<std::string> lines;
};

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Zemble::Debug::SetConsoleEnabled(false);
        listener = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
            if (type == Zemble::LogType::Assert) assertions.push_back(message);
        });
        Takrel::LogSystem::ClearAppenders();
        Takrel::LogSystem::AddAppender(log);
        Zemble::Random::InitState(1234);
        // Real time well past start-up, as in a running game.
        frames.AdvanceClock(10.0);
        frames.Step();
    }
    void TearDown() override {
        Takrel::AudioManager::SetItemLoader(nullptr);
        Takrel::LogSystem::ClearAppenders();
        Zemble::Debug::RemoveListener(listener);
        Zemble::Debug::SetConsoleEnabled(true);
    }

    // A mono clip of `seconds` at 1000 frames per second.
    static Zemble::AudioClip* Clip(const std::string& name, float seconds) {
        return Zemble::AudioClip::Create(name, static_cast<int>(seconds * 1000.0f + 0.5f), 1, 1000);
    }
    static Takrel::AudioSubItem Sub(Zemble::AudioClip* clip, float weight = 0.0f) {
        Takrel::AudioSubItem s;
        s.audioClip = clip;
        s.weight = weight;
        return s;
    }
    // An item over clips "c0".."c<n-1>", each `seconds` long.
    static Takrel::AudioItem* Item(const std::string& name, int n, float seconds = 1.0f,
                                   Takrel::AudioPlayMode mode = Takrel::AudioPlayMode::SequencePick) {
        auto* item = Takrel::AudioItem::New(name);
        item->playMode = mode;
        for (int i = 0; i < n; ++i) item->subItems.push_back(Sub(Clip("c" + std::to_string(i), seconds)));
        return item;
    }
    std::shared_ptr<Takrel::AudioSourcePool> Pool() {
        if (!pool) {
            auto* root = Zemble::GameObject::Create("Using");
            auto* cache = Zemble::GameObject::Create("Cache");
            pool = std::make_shared<Takrel::AudioSourcePool>(root->transform(), cache->transform());
        }
        return pool;
    }

    Zemble::FrameStepper frames;
    std::shared_ptr<LogRecorder> log = std::make_shared<LogRecorder>();
    std::vector<std::string> assertions;
    std::shared_ptr<Takrel::AudioSourcePool> pool;
    int listener = 0;
};

} // namespace AudioTests
