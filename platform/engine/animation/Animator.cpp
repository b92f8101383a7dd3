#include "platform/engine/animation/Animator.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Animator, ZEMBLE_FIELD_NAMED("m_Controller", controller))
