#pragma once
// A doubly linked list of callbacks whose nodes double as registration handles, walked so that
// callbacks may add and remove entries (their own or others) while the walk runs.
//
// A linked node owns itself (`self`); unlinking drops that ownership, so a node lives as long as
// it is listed or somebody holds its handle. A walk keeps a cursor: removing the node the cursor
// would visit next moves the cursor on, and removing the node that is running keeps it alive
// until its call returns. Main thread only; no locks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace Takrel::detail {

template <class Fn>
class CallbackList {
public:
    struct Node {
        Fn callback;
        Node* prev = nullptr;
        Node* next = nullptr;
        CallbackList* owner = nullptr;
        std::shared_ptr<Node> self;
    };

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    ~CallbackList() { Clear(); }

    std::shared_ptr<Node> Append(Fn callback) {
        auto node = std::make_shared<Node>();
        node->callback = std::move(callback);
        node->owner = this;
        node->self = node;
        node->prev = tail_;
        if (tail_) tail_->next = node.get();
        else head_ = node.get();
        tail_ = node.get();
        ++count_;
        return node;
    }

    bool Contains(const Node* node) const { return node != nullptr && node->owner == this; }

    // The caller checks Contains first. The callback is destroyed once it is out of the list
    // (after its call, when it is running), so a callback that holds its own handle makes no
    // ownership cycle.
    void Remove(Node* node) {
        Cursor* holder = nullptr;
        for (Cursor* c = cursors_; c; c = c->outer) {
            if (c->next == node) c->next = node->next;
            if (c->current == node) holder = c; // the outermost walk running it keeps it alive
        }
        if (node->prev) node->prev->next = node->next;
        else head_ = node->next;
        if (node->next) node->next->prev = node->prev;
        else tail_ = node->prev;
        node->prev = node->next = nullptr;
        node->owner = nullptr;
        --count_;
        ++removals_;
        std::shared_ptr<Node> self = std::move(node->self);
        if (holder) {
            holder->hold = std::move(self);
            return;
        }
        Fn dead = std::move(node->callback);
        node->callback = nullptr;
        // `dead`, then `self` (and the node unless a handle holds it) go here.
    }

    void Clear() {
        while (head_) Remove(head_);
    }

    // True while a walk of this list runs.
    bool Walking() const { return cursors_ != nullptr; }
    // During a walk: the outermost walk takes this reference to the list and drops it when it
    // ends, so an owner that lets go of the list from inside a callback does not free it under
    // the walk (walks then need no reference of their own).
    void HoldUntilWalkEnds(std::shared_ptr<CallbackList> self) {
        Cursor* outermost = cursors_;
        while (outermost->outer) outermost = outermost->outer;
        if (!outermost->keep) outermost->keep = std::move(self);
    }

    bool Empty() const { return head_ == nullptr; }
    std::size_t Count() const { return count_; }
    Node* First() const { return head_; }

    // Calls visit(node) for each node, fetching the following node before each call. A node
    // appended behind one the walk has not yet left is reached; exceptions from visit end the
    // walk and pass to the caller.
    template <class Visit>
    void Walk(Visit&& visit) {
        Cursor cursor(this);
        // The following node stays in a register; only after a removal during the call is it
        // read back from the cursor, which Remove keeps right.
        Node* next = head_;
        while (Node* node = next) {
            next = node->next;
            cursor.next = next;
            cursor.current = node;
            std::uint64_t seen = removals_;
            visit(*node);
            cursor.current = nullptr;
            if (removals_ != seen) {
                next = cursor.next;
                cursor.ReleaseHold();
            }
        }
    }

private:
    struct Cursor {
        explicit Cursor(CallbackList* l) : list(l), outer(l->cursors_) { l->cursors_ = this; }
        ~Cursor() {
            list->cursors_ = outer;
            ReleaseHold();
            // May destroy the list: the walk touches nothing of it after this.
            std::shared_ptr<CallbackList> last = std::move(keep);
        }
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;
        // Destroys the callback of a node removed while it ran.
        void ReleaseHold() {
            if (!hold) return;
            std::shared_ptr<Node> node = std::move(hold);
            Fn dead = std::move(node->callback);
            node->callback = nullptr;
        }
        CallbackList* list;
        Node* next = nullptr;
        Node* current = nullptr;
        std::shared_ptr<Node> hold;
        std::shared_ptr<CallbackList> keep;  // the list, once its owner let go during the walk
        Cursor* outer = nullptr;
    };

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    std::size_t count_ = 0;
    std::uint64_t removals_ = 0;
    Cursor* cursors_ = nullptr;
};

} // namespace Takrel::detail
