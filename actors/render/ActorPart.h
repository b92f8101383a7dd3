#pragma once
#include <string>

// The body parts an actor's render list starts with, in list order.
enum class ActorPart { Body = 0, Head = 1, Hair = 2, Count = 3 };

// "Body", "Head", "Hair", "Count", or the number for any other value.
std::string ActorPartName(ActorPart part);
