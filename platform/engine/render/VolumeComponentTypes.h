#pragma once
// Volume component types by name, so a profile stored in a bundle can name its components and
// their parameters. Each type registers once, with its parameters' names in the order its
// constructor registers them:
//
//   VolumeComponentTypes::Register<Bloom>("Bloom", {"threshold", "intensity", ...});
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/VolumeComponent.h"

namespace Zemble {

class VolumeComponentTypes {
public:
    struct Type {
        std::string name;
        size_t typeId = 0;
        VolumeComponent::Maker make = nullptr;
        std::vector<std::string> parameters;
    };

    template <class T>
    static const Type& Register(std::string name, std::vector<std::string> parameters) {
        return Add({std::move(name), VolumeComponent::TypeId<T>(), &VolumeComponent::Make<T>, std::move(parameters)});
    }
    static const Type* Find(std::string_view name);
    static const Type* FindById(size_t typeId);

private:
    static const Type& Add(Type type);
};

} // namespace Zemble
