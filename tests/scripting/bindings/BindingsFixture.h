#pragma once
// A real Lua state filled by the module tree (every binding class of the program), the
// delegate factory registered, and helpers to read what a table holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "actors/movement/MovementWorld.h"
#include "platform/lua/Metamethods.h"
#include "scripting/registry/LuaBinder.h"
#include "scripting/registry/RegistryFixture.h"
#include "support/LuaGlobals.h"

namespace BindingsTest {

using RegistryTest::LogCapture;

class BindingsFixture : public RegistryTest::RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        actortests::NameGameLayers();
        Takrel::LuaBinder::Bind(*state);
        Takrel::DelegateFactory::Init();
    }

    // Hands a host object to Lua as a global.
    template <class T>
    void SetGlobal(const char* name, T* object) {
        ZLuaTest::SetGlobal(L(), name, object);
    }

    // Pushes the table at a dotted path from the globals; false when some part is missing.
    bool PushPath(const std::string& path) {
        lua_pushvalue(L(), LUA_GLOBALSINDEX);
        std::stringstream parts(path);
        std::string part;
        while (std::getline(parts, part, '.')) {
            if (!lua_istable(L(), -1)) {
                lua_pop(L(), 1);
                return false;
            }
            lua_getfield(L(), -1, part.c_str());
            lua_remove(L(), -2);
        }
        if (lua_istable(L(), -1)) return true;
        lua_pop(L(), 1);
        return false;
    }

    // The members of a table, sorted: "Name()" for a function, "Name" for a variable with a
    // getter and a setter, "Name [r]" for a read-only one, "Name [w]" for a write-only one.
    // Metamethods are left out.
    std::vector<std::string> Members(const std::string& path) {
        std::vector<std::string> out;
        if (!PushPath(path)) return {"<missing " + path + ">"};
        const int table = lua_gettop(L());
        std::vector<std::string> getters, setters;
        auto names = [&](void* key, std::vector<std::string>& into) {
            lua_pushlightuserdata(L(), key);
            lua_rawget(L(), table);
            if (lua_istable(L(), -1)) {
                lua_pushnil(L());
                while (lua_next(L(), -2)) {
                    if (lua_type(L(), -2) == LUA_TSTRING) into.emplace_back(lua_tostring(L(), -2));
                    lua_pop(L(), 1);
                }
            }
            lua_pop(L(), 1);
        };
        names(ZLua::Metamethods::GettersKey(), getters);
        names(ZLua::Metamethods::SettersKey(), setters);
        lua_pushnil(L());
        while (lua_next(L(), table)) {
            if (lua_type(L(), -2) == LUA_TSTRING && lua_isfunction(L(), -1)) {
                std::string name = lua_tostring(L(), -2);
                if (name.rfind("__", 0) != 0) out.push_back(name + "()");
            }
            lua_pop(L(), 1);
        }
        lua_pop(L(), 1);
        for (const auto& g : getters) {
            const bool writable = std::find(setters.begin(), setters.end(), g) != setters.end();
            out.push_back(writable ? g : g + " [r]");
        }
        for (const auto& s : setters)
            if (std::find(getters.begin(), getters.end(), s) == getters.end()) out.push_back(s + " [w]");
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace BindingsTest
