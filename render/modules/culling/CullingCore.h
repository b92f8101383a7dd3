#pragma once
// The culling namespace's marker class; it has no members.
namespace Vesk::Rendering::SRP::Culling {

class CullingCore {};

} // namespace Vesk::Rendering::SRP::Culling
