#include "ui/GameUIServices.h"

#include "platform/engine/core/Object.h"

GameUIServices::ObjectName& GameUIServices::NameProvider() {
    static ObjectName* provider = new ObjectName();  // lives for the process
    return *provider;
}

std::string GameUIServices::objectName(Zemble::Object* obj) {
    if (!obj) return {};
    if (const ObjectName& provider = NameProvider()) return provider(obj);
    return obj->name();
}

void GameUIServices::SetObjectName(ObjectName provider) { NameProvider() = std::move(provider); }

void GameUIServices::Reset() { NameProvider() = nullptr; }
