#pragma once
// Which material variant an actor draws with; Mid and Low draw as High.
enum class ActorMaterialQuality { High = 0, Mid = 1, Low = 2, UI = 3, CJ = 4, Count = 5 };
