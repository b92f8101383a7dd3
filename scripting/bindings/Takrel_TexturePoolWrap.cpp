/*
 * Exposes the texture pool to Lua: loading and freeing textures, clearing, the loading limit and
 * the default release delay. Small free functions stand between Lua and the pool, and those for
 * Load and Free come in pairs that supply the optional last flag.
 */
#include "scripting/bindings/Takrel_TexturePoolWrap.h"

#include "framework/assets/AssetID.h"
#include "framework/assets/TexturePool.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_TexturePoolWrap);

namespace {

using Takrel::AssetID;
using Takrel::TexturePool;
using Complete = TexturePool::Complete;

// The pool's members live on its generic base; the bridges reach them through the pool.
void SetMaxLoadingCount(TexturePool* pool, int count) { pool->SetMaxLoadingCount(count); }
// Without the flag a texture is freed with destroy set to false; a script has to pass true to ask
// for destruction.
void Free2(TexturePool* pool, Zemble::Texture* texture) { pool->Free(texture, false); }
void Free3(TexturePool* pool, Zemble::Texture* texture, bool destroy) { pool->Free(texture, destroy); }
void ClearAllUnused(TexturePool* pool) { pool->ClearAllUnused(); }
void Clear(TexturePool* pool) { pool->Clear(); }
// Three arguments, pool included, mean isSync is false; pool:Load(id, fn, true) reaches Load4 and
// asks for a synchronous load.
void Load3(TexturePool* pool, AssetID id, Complete complete) { pool->Load(id, std::move(complete), false); }
void Load4(TexturePool* pool, AssetID id, Complete complete, bool isSync) { pool->Load(id, std::move(complete), isSync); }
// This pair backs the DefaultReleaseAfterFree property: reading it calls the first, assigning to
// it the second.
float GetRelease(TexturePool* pool) { return pool->DefaultReleaseAfterFree(); }
void SetRelease(TexturePool* pool, float seconds) { pool->SetDefaultReleaseAfterFree(seconds); }

} // namespace

void Takrel_TexturePoolWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // Based on the singleton holder (registered later, in Takrel): TexturePool.Instance is the
    // holder's static Instance.
    ClassBuilder<TexturePool, Takrel::Singleton<TexturePool>, NilAsFalse>(state, "Takrel.TexturePool")
        .Method<&SetMaxLoadingCount>("SetMaxLoadingCount")
        .Overload<"Free", Fn<&Free2, NilAsFalse>, Fn<&Free3, NilAsFalse>>()
        .Method<&ClearAllUnused>("ClearAllUnused")
        .Method<&Clear>("Clear")
        .Overload<"Load", Fn<&Load3, NilAsFalse>, Fn<&Load4, NilAsFalse>>()
        .Constructors<Ctor<>>()
        .Property<&GetRelease, &SetRelease>("DefaultReleaseAfterFree")
        .End();
}
