#pragma once
// Enumerations the scripts index by value whose engine or package type this build does not
// have (yet): their values, so that each table can be a real enumeration with IntToEnum. When
// the engine grows the type, its table is registered over that type instead.
namespace Takrel::StandIn {

// Legacy animation component.
enum class AnimationBlendMode { Blend = 0, Additive = 1 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };
enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

// Application and device.
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };
// How many bones may move one vertex (a quality setting).
enum class SkinWeights { None = 0, OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };

// The standard library's directory search.
enum class SearchOption { TopDirectoryOnly = 0, AllDirectories = 1 };

// The tween engine's paths and rotations.
enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
enum class PathType { Linear = 0, CatmullRom = 1, CubicBezier = 2 };
enum class RotateMode { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

} // namespace Takrel::StandIn
