#pragma once
// The kinds of timed actor render effects; an actor keeps at most one effect of each kind.
enum class ActoRenderEffectType { DissolveEffect = 0, FadeEffect = 1, BlinkEffect = 2, GhostShadowEffect = 3 };
