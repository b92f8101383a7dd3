#include "actors/movement/Footprint.h"
namespace Takrel {
namespace {
using SO = Zemble::ScriptableObject;
// Loaded from bundles by this name; registered when this file is linked.
[[maybe_unused]] const bool kDataTypeRegistered = [] {
    SO::RegisterType<Footprint>(
        "Footprint",
        {
         SO::MakeField("material", &Footprint::material),
         SO::MakeField("uv1", &Footprint::uv1),
         SO::MakeField("uv2", &Footprint::uv2),
         SO::MakeField("uv3", &Footprint::uv3),
         SO::MakeField("uv4", &Footprint::uv4),
         SO::MakeField("size", &Footprint::size),
         SO::MakeField("duration", &Footprint::duration),
         SO::MakeField("fadeout", &Footprint::fadeout),
         SO::MakeField("groundOffset", &Footprint::groundOffset)});
    return true;
}();
} // namespace
} // namespace Takrel
