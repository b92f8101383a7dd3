#pragma once
// The targets of a render-target bind: up to eight colour attachments and a depth
// attachment, each with its load and store action.
#include <cstddef>
#include <initializer_list>
#include <new>
#include <utility>

#include "platform/engine/base/Errors.h"
#include "platform/engine/render/RenderTargetIdentifier.h"

namespace Zemble {

struct RenderTargetAttachment {
    RenderTargetIdentifier target;
    RenderBufferLoadAction load = RenderBufferLoadAction::Load;
    RenderBufferStoreAction store = RenderBufferStoreAction::Store;

    void Set(const RenderTargetIdentifier& t, RenderBufferLoadAction l, RenderBufferStoreAction s) {
        target = t;
        load = l;
        store = s;
    }
};

// The colour attachments, held in place: a bind is recorded and copied into a queue many times
// a frame, and a list of its own on the heap would cost an allocation at each. Only the
// attachments in use are constructed; a ninth is refused.
class RenderTargetAttachments {
public:
    static constexpr size_t kCapacity = 8;

    RenderTargetAttachments() = default;
    RenderTargetAttachments(std::initializer_list<RenderTargetAttachment> items) { Assign(items.begin(), items.end()); }
    RenderTargetAttachments(const RenderTargetAttachments& other) { Assign(other.begin(), other.end()); }
    RenderTargetAttachments& operator=(const RenderTargetAttachments& other) {
        if (this != &other) Assign(other.begin(), other.end());
        return *this;
    }
    RenderTargetAttachments& operator=(std::initializer_list<RenderTargetAttachment> items) {
        Assign(items.begin(), items.end());
        return *this;
    }
    ~RenderTargetAttachments() { clear(); }

    void push_back(const RenderTargetAttachment& item) {
        if (size_ == kCapacity) throw ArgumentException("SetRenderTarget takes at most 8 colour targets");
        new (&data()[size_]) RenderTargetAttachment(item);
        ++size_;
    }
    // Made in its slot: the target is copied once, not into a temporary first.
    void emplace_back(const RenderTargetIdentifier& target, RenderBufferLoadAction load, RenderBufferStoreAction store) {
        if (size_ == kCapacity) throw ArgumentException("SetRenderTarget takes at most 8 colour targets");
        new (&data()[size_]) RenderTargetAttachment{target, load, store};
        ++size_;
    }
    void clear() {
        for (size_t i = 0; i < size_; ++i) data()[i].~RenderTargetAttachment();
        size_ = 0;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    RenderTargetAttachment& operator[](size_t i) { return data()[i]; }
    const RenderTargetAttachment& operator[](size_t i) const { return data()[i]; }
    RenderTargetAttachment* begin() { return data(); }
    RenderTargetAttachment* end() { return data() + size_; }
    const RenderTargetAttachment* begin() const { return data(); }
    const RenderTargetAttachment* end() const { return data() + size_; }

private:
    template <class It>
    void Assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }
    RenderTargetAttachment* data() { return std::launder(reinterpret_cast<RenderTargetAttachment*>(storage_)); }
    const RenderTargetAttachment* data() const { return std::launder(reinterpret_cast<const RenderTargetAttachment*>(storage_)); }

    alignas(RenderTargetAttachment) unsigned char storage_[kCapacity * sizeof(RenderTargetAttachment)];
    size_t size_ = 0;
};

struct RenderTargetBinding {
    static constexpr int kMaxColorTargets = int(RenderTargetAttachments::kCapacity);
    // Not defaulted: a bind made in place (emplace_back()) would otherwise zero all eight
    // attachment slots first, though only those in use are ever read.
    RenderTargetBinding() noexcept {}
    RenderTargetAttachments colors;
    RenderTargetAttachment depth;  // None: the colour target's own depth
};

} // namespace Zemble
