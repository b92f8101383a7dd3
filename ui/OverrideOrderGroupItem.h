#pragma once
// One sorting-order group: a root canvas and the members drawn within its band of orders.
#include <memory>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/ui/Canvas.h"
#include "ui/IOverrideOrder.h"

class OverrideOrderGroupItem {
public:
    // A member and, when it is an engine object, its life cell: members join from scripts too
    // and may be destroyed without leaving, so a dead one is dropped, never called.
    struct Member {
        IOverrideOrder* order = nullptr;
        std::shared_ptr<Zemble::ObjectLife> life;  // empty for members that are no engine object
        bool alive() const { return !life || life->object; }
    };

    Zemble::Ref<Zemble::Canvas> canvas;
    int lastSortingOrder = 0;
    // No duplicates; kept in joining order.
    std::vector<Member> members;
    bool dirty = false;

    bool Contains(IOverrideOrder* member) const;
    // False when the member was there already.
    bool Add(IOverrideOrder* member);
    bool Remove(IOverrideOrder* member);
    // Drops the members that died; true when there were any.
    bool DropDead();
};
