/*
 * Keeps each shader's passes in step with a list of their light-mode tags, and holds the single
 * set of globals behind the static methods. SetPasses replaces passes and tags together, so an
 * index found by name or by tag also fits GetPass. Setting passes or destroying a shader advances
 * DrawSelectionEpoch.
 */
#include "platform/engine/assets/Shader.h"

namespace Zemble {

namespace {
struct GlobalState {
    PropertySheet values;
    std::set<std::string> keywords;
    int maximumLOD = -1;  // no limit
};
GlobalState& Globals() {
    static GlobalState state;
    return state;
}
} // namespace

Shader* Shader::Find(std::string_view name) {
    // Scans every object, so the cost grows with their number; among shaders sharing a name the
    // first one listed wins.
    for (Object* o : Object::AllObjects()) {
        auto* shader = dynamic_cast<Shader*>(o);
        if (shader && shader->IsAlive() && shader->name() == name) return shader;
    }
    return nullptr;
}

Shader::~Shader() { DrawSelectionEpoch::Advance(); }

Shader* Shader::Create(std::string name) {
    auto* shader = Object::Create<Shader>();
    shader->SetName(std::move(name));
    return shader;
}

void Shader::SetPasses(std::vector<ShaderPass> passes) {
    if (passes.empty()) passes.push_back(ShaderPass{kDefaultPassName, {}, 0, {}});
    passes_ = std::move(passes);
    // Static, so the two names are interned once rather than on every call.
    static const ShaderTagId unlit(kDefaultPassName);
    static const ShaderTagId lightMode("LightMode");
    // lightModes_[i] must describe passes_[i], since FindPassByLightMode returns its position as a
    // pass index.
    lightModes_.clear();
    for (const ShaderPass& pass : passes_) {
        ShaderTagId mode = pass.FindTag(lightMode);
        lightModes_.push_back(mode == ShaderTagId::none ? unlit : mode);
    }
    DrawSelectionEpoch::Advance();
}

int Shader::FindPass(std::string_view name) const {
    for (size_t i = 0; i < passes_.size(); ++i)
        if (passes_[i].name == name) return int(i);
    return -1;
}

int Shader::FindPassByLightMode(ShaderTagId tag) const {
    for (size_t i = 0; i < lightModes_.size(); ++i)
        if (lightModes_[i] == tag) return int(i);
    return -1;
}

const ShaderPass* Shader::GetPass(int index) const {
    if (index < 0 || size_t(index) >= passes_.size()) return nullptr;
    // Points into passes_, so the pointer is good only until the next SetPasses.
    return &passes_[size_t(index)];
}

PropertySheet& Shader::globals() { return Globals().values; }

namespace {
// The keyword as a key in storage kept from call to call: keywords are switched many times a
// frame, and a key made for each would allocate for every longer name.
const std::string& KeywordKey(std::string_view keyword) {
    // One string per thread; the returned reference keeps its text only until the next call on
    // that thread.
    thread_local std::string* key = new std::string();
    key->assign(keyword);
    return *key;
}
} // namespace

void Shader::EnableKeyword(std::string_view keyword) { Globals().keywords.insert(KeywordKey(keyword)); }
void Shader::DisableKeyword(std::string_view keyword) { Globals().keywords.erase(KeywordKey(keyword)); }
bool Shader::IsKeywordEnabled(std::string_view keyword) { return Globals().keywords.count(KeywordKey(keyword)) > 0; }
const std::set<std::string>& Shader::enabledGlobalKeywords() { return Globals().keywords; }

int Shader::globalMaximumLOD() { return Globals().maximumLOD; }
void Shader::SetGlobalMaximumLOD(int lod) { Globals().maximumLOD = lod; }

// Assigns into the same static object, so references from globals() stay valid and see the cleared
// state.
void Shader::ResetGlobals() { Globals() = GlobalState(); }

} // namespace Zemble
