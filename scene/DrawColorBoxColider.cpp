/*
 * Registers the component; waking destroys the component itself, not its game object.
 */
#include "scene/DrawColorBoxColider.h"

ZEMBLE_REGISTER_COMPONENT(DrawColorBoxColider, ZEMBLE_FIELD(Color))

void DrawColorBoxColider::Awake() { Zemble::Object::Destroy(this); }
