#pragma once
// Marks the string fields that hold animation event names, so that the editor can offer the
// names; no run-time behaviour.
namespace Takrel {

struct ActorEventAttribute {};

} // namespace Takrel
