return {
  bundleInfos = {
    ["lua/lib"] = { hash = "0123456789abcdef0123456789abcdef", deps = { "assets/game/luabundle/lib/startup.lua.bytes", "assets/game/luabundle/lib/util.lua.bytes" } },
    ["lua/game"] = { hash = "fedcba9876543210fedcba9876543210", deps = { "assets/game/luabundle/game/main.lua.bytes" } },
  }
}
