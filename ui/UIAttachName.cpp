/*
 * Follow first places the element on the target, then takes over a scale; either step is skipped
 * when its reference is empty.
 */
#include "ui/UIAttachName.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "ui/UIFollowDistance.h"

ZEMBLE_REGISTER_COMPONENT(UIAttachName, ZEMBLE_FIELD(target), ZEMBLE_FIELD(parent))

void UIAttachName::Follow() {
    if (Zemble::Transform* t = target.get()) {
        if (!t->gameObject()->activeInHierarchy()) {
            // Returning here keeps the scale copy below from undoing the zero.
            transform()->SetLocalScale(Zemble::Vector3(0, 0, 0));
            return;
        }
        // The world position is converted into the parent's space; without a parent, local and
        // world are the same.
        Zemble::Transform* space = transform()->parent();
        transform()->SetLocalPosition(space ? space->InverseTransformPoint(t->position()) : t->position());
    }
    if (Zemble::Transform* p = parent.get()) {
        Zemble::Transform* grand = p->parent();
        if (grand && grand->gameObject()->GetComponent<UIFollowDistance>())
            transform()->SetLocalScale(grand->localScale());
        else
            transform()->SetLocalScale(p->localScale());
    }
}
