#pragma once
// Where native container memory comes from, by the engine's numbers. Temp is for memory that
// lives within a frame, TempJob for memory handed to a job and freed when it is done,
// Persistent for memory kept across frames. All three are the heap here; the kind is kept so
// that owners can say what they meant.
namespace Zemble {

enum class Allocator { Invalid = 0, None = 1, Temp = 2, TempJob = 3, Persistent = 4 };

} // namespace Zemble
