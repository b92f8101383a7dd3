#pragma once
// Pieces of the binder tests: a stepped engine whose module loggers reach the captured engine
// log, and variables and template documents made in a line.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "framework/ui/binding/UIVariable.h"
#include "framework/ui/binding/UIVariableTable.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "support/LogCapture.h"

namespace BindingTests {

struct BindingScene {
    BindingScene() { Takrel::LogSystem::AddAppender(appender); }
    ~BindingScene() { Takrel::LogSystem::RemoveAppender(appender); }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    std::shared_ptr<Takrel::LogZemble> appender = std::make_shared<Takrel::LogZemble>();
};

inline std::shared_ptr<Takrel::UIVariable> Variable(const std::string& name, Takrel::UIVariableType type) {
    auto v = Takrel::UIVariable::New();
    v->name = name;
    v->type = type;
    return v;
}

// A table on a new active object holding the given variables.
inline Takrel::UIVariableTable* MakeTable(Zemble::GameObject* object,
                                          std::initializer_list<std::shared_ptr<Takrel::UIVariable>> variables) {
    object->SetActive(false); // the variables go in before the table binds anything
    auto* table = object->AddComponent<Takrel::UIVariableTable>();
    table->variables = variables;
    object->SetActive(true);
    return table;
}

// Builds a template from its document and makes one live copy of it.
inline Zemble::GameObject* Spawn(const nlohmann::json& document) {
    std::string error;
    Zemble::GameObject* prefab = Zemble::ObjectTemplate::Build(document, nullptr, error);
    if (!prefab) throw std::runtime_error(error);
    return static_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(prefab));
}

} // namespace BindingTests
