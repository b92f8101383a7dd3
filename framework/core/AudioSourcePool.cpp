/*
 * Free sources form a stack: Free puts a deactivated source on the end of cache_ and Allocate
 * takes from that end, so the source freed last is reused first.
 */
#include "framework/core/AudioSourcePool.h"

#include "platform/engine/core/GameObject.h"

namespace Takrel {

Zemble::AudioSource* AudioSourcePool::Allocate(const std::string& name) {
    Zemble::AudioSource* source = nullptr;
    // The entry is popped even when its Ref gives null, so dead entries leave the list here.
    while (!source && !cache_.empty()) {
        source = cache_.back().get();
        cache_.pop_back();
    }
    if (source) {
        source->gameObject()->SetName(name);
    } else {
        auto* go = Zemble::GameObject::Create(name);
        source = go->AddComponent<Zemble::AudioSource>();
    }
    source->transform()->SetParent(usingRoot_.get(), true);
    source->gameObject()->SetActive(true);
    return source;
}

void AudioSourcePool::Free(Zemble::AudioSource* source) {
    if (!source || !source->IsAlive()) return;
    source->gameObject()->SetName("Free Audio Source");
    source->transform()->SetParent(cacheRoot_.get(), true);
    source->SetClip(nullptr);
    source->SetOutputAudioMixerGroup(nullptr);
    source->gameObject()->SetActive(false);
    // Expects one Free per Allocate: two entries for one source would hand it to two callers.
    cache_.emplace_back(source);
}

} // namespace Takrel
