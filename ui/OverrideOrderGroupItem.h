#pragma once
// One sorting-order group: a root canvas and the members drawn within its band of orders.
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/ui/Canvas.h"
#include "ui/IOverrideOrder.h"

class OverrideOrderGroupItem {
public:
    Zemble::Ref<Zemble::Canvas> canvas;
    int lastSortingOrder = 0;
    // No duplicates; kept in joining order.
    std::vector<IOverrideOrder*> members;
    bool dirty = false;

    bool Contains(IOverrideOrder* member) const;
    // False when the member was there already.
    bool Add(IOverrideOrder* member);
    bool Remove(IOverrideOrder* member);
};
