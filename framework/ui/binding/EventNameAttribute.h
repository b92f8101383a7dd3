#pragma once
// Marks an event-name field of an event binder for the template editor; no fields.
namespace Takrel {

class EventNameAttribute {};

} // namespace Takrel
