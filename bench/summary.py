#!/usr/bin/env python3
"""The state of the benchmarks at a glance: reads the JSON results of one `make bench` run and
prints every ratio (our code's time over its reference's, measured in the same run) with its aim.

usage: summary.py RESULT.json...

A ratio comes from a benchmark's "ratio" counters, or from two benchmarks timed side by side
(PAIRS). A ratio is met when it is at most its aim; a speed-up (aim shown ">=") when it is at
least its aim. Ratios without an aim are listed too.
"""
import json
import re
import sys



class AtLeast(float):
    """An aim for a speed-up: met when the figure is at least this (every other aim is a most)."""


def Met(value, aim):
    return value >= aim if isinstance(aim, AtLeast) else value <= aim


def AimText(aim):
    if aim is None:
        return "     -"
    return (">=" if isinstance(aim, AtLeast) else "") + f"{aim:.2f}"


# (benchmark name pattern, counter) -> (what it measures, aim)
AIMS = [
    (r"BM_RectPackerSteadyCycleAllocations", "allocations_per_cycle", "steady atlas packer cycle: allocations", 0.0),
    (r"BM_SceneUpdateCull200_Ratio", "ratio", "scene cull pass of 200 entries / plain distance loop", 2.0),
    (r"BM_GetObjectName_Ratio", "ratio", "object-name ring hit / unordered_map find", 1.5),
    (r"BM_GetObjectName_Ratio", "allocs_per_call", "object-name ring hit: allocations per call", 0.0),
    (r"BM_GetterBridge_Ratio", "ratio", "Lua getter bridge / raw lua_CFunction", 2.0),
    (r"BM_SRPActorEnumGetter_Ratio", "ratio", "render actor enum getter (assetMask) / number getter (maxDistance)", 1.5),
    (r"BM_SRPActorEnumGetter_Ratio", "allocs_per_call", "render actor enum getter: allocations per read", 0.0),
    (r"BM_StaticSum3Bridge_Ratio", "ratio", "3-number static bridge / raw lua_CFunction", 1.5),
    (r"BM_DelegateBridgeTwoNumbers_Ratio", "ratio", "2-number delegate bridge / raw lua_pcall", 1.5),
    (r"BM_PrefabPoolSweep", "ratio", "prefab pool sweep / bare map walk", 2.0),
    (r"BM_MaterialPoolSweep", "ratio", "material pool sweep / bare map walk", 2.0),
    (r"BM_GameObjectPoolStep", "ratio", "game-object pool step / bare map walk", 3.0),
    (r"BM_BatchedAgainstPerEventCalls", "ratio", "event batch / one Lua call per event", 1.0),
    (r"BM_FullWaitingQueueAgainstRoom", "ratio", "notice into a full event queue / into one with room", 2.0),
    (r"BM_FrameLoopAgainstPlainLoop", "ratio", "frame loop / plain loop", 3.0),
    (r"BM_Animator_Ratio", "ratio", "200 two-layer animators / plain loop of the same time arithmetic", 5.0),
    (r"BM_LoadBundlesFromCacheThroughFacade", "ratio", "bundles through the facade / engine directly", 1.5),
    (r"BM_BoundsPlanes_Ratio", "ratio", "frustum test / plain loop", 1.5),
    (r"BM_FrameListenersVsBareLoop/.*", "ratio", "frame listeners / bare loop", 2.0),
    (r"BM_RaycastAllAgainstRectLoop", "ratio", "UI RaycastAll / plain rectangle loop", 3.0),
    (r"BM_VerticalGroupRebuildAgainstPlainPlacement", "ratio", "vertical layout rebuild / plain placement", 5.0),
    (r"BM_CopyBlit_Ratio", "ratio", "full-screen copy blit / memcpy", 6.0),
    (r"BM_UnlitQuad_Ratio", "ratio", "full-screen unlit quad / std::fill", 20.0),
    (r"BM_GetClonedMaterial_Ratio", "ratio", "cloned-material getter / unordered_map look-up", 2.0),
    (r"BM_MaterialCacheHit_Ratio", "ratio", "material variant cache hit / unordered_map find", 2.0),
    (r"BM_CullingRenderers_Ratio", "ratio", "wrapper box culling / batched box test", 1.5),
    (r"BM_LogLineAgainstLockFreeRead", "ratio", "log line through the destination / lock-free list read", 1.1),
    (r"BM_UI3DSetOverrideOrder200_Ratio", "ratio", "UI model orders of 200 renderers / std::sort of 200 ints", 3.0),
    (r"BM_UI3DPrune200_Ratio", "ratio", "UI model prune of 200 renderers / plain parent-chain walk", 2.0),
    (r"BM_HUDFollow512_Ratio", "ratio", "HUD follower update (512, job path) / plain projection loop", 1.5),
    (r"BM_AssignGroupOrders_Ratio", "ratio", "sorting-order group pass (1,000 transforms) / plain walk", 3.0),
    (r"BM_FullFrameAgainstItsReplay_Ratio", "ratio", "full pipeline frame (200 boxes, 4 cascades, depth map, UI camera) / its operations replayed", 3.0),
    (r"BM_PostStackAgainstBareBlits_Ratio", "ratio", "recording one camera's whole post stack / the bare blits it draws (information)", None),
    (r"BM_FeatureFrameAgainstPlainCommands_Ratio", "ratio", "recording a frame with every environment render feature / recording as many plain commands", 2.0),
    (r"BM_FeatureFrameAgainstPlainCommands_Ratio", "allocs_per_frame", "environment render features: heap allocations per frame", 0.0),
    (r"BM_PatchCullingJobInline_Ratio", "ratio", "patch culling job, one thread (4096 patches) / plain loop", 1.3),
    (r"BM_PatchCullingJobWorkers_Ratio", "ratio", "patch culling job on the workers / plain loop", 0.4),
    (r"BM_DetailCullJobInline_Ratio", "ratio", "detail culling job, one thread (100k instances) / plain loop", 1.3),
    (r"BM_DetailCullJobWorkers_Ratio", "ratio", "detail culling job on the workers / plain loop", 0.4),
    (r"BM_RebuildBatches_Ratio", "ratio", "detail batch rebuild (100k) / copying the matrices", 3.0),
    (r"BM_ClusterStreamRead_Ratio", "ratio", "cluster stream read (64 MiB) / memcpy", 2.0),
    (r"BM_BoundsCullJobInline_Ratio", "ratio", "screen-size bounds culling job, one thread (10k entries) / plain loop", 1.3),
    (r"BM_BoundsCullJobWorkers_Ratio", "ratio", "screen-size bounds culling job on the workers / plain loop", None),
    (r"BM_SceneObjCullJobInline_Ratio", "ratio", "frustum bounds culling job, one thread (10k entries) / plain loop", 1.3),
    (r"BM_SceneObjCullJobWorkers_Ratio", "ratio", "frustum bounds culling job on the workers / plain loop", None),
    (r"BM_ScreenSizeJobEstimatedInline_Ratio", "ratio", "scene LOD screen-size job, estimated, one thread (10k) / plain loop", 1.3),
    (r"BM_ScreenSizeJobProjectedInline_Ratio", "ratio", "scene LOD screen-size job, projected, one thread (10k) / plain loop", 1.3),
    (r"BM_ScreenSizeJobEstimatedWorkers_Ratio", "ratio", "scene LOD screen-size job, estimated, on the workers / plain loop", None),
    (r"BM_ScreenSizeJobProjectedWorkers_Ratio", "ratio", "scene LOD screen-size job, projected, on the workers / plain loop", None),
    (r"BM_AssetPoolFrameUpdate_Ratio", "ratio", "asset pool frame update (1,000 cached) / walking the same maps", 2.0),
    (r"BM_CreateSphere6_Ratio", "ratio", "octahedron sphere, 6 subdivisions / plain vertex writes", 4.0),
    (r"BM_Bind_Ratio", "ratio", "LuaBinder::Bind of a fresh state / raw pushcfunction-setfield loop", 3.0),
    (r"BM_Bind_Ratio", "bind_ms", "LuaBinder::Bind of a fresh state: milliseconds", 5.0),
    (r"BM_AssetIDBundleNameSetter_Ratio", "ratio", "AssetID.BundleName setter with write-back / raw C function", 2.0),
    (r"BM_ListFill1000ThroughLua_Ratio", "ratio", "list fill of 1,000 cells through Lua delegates, list included, per call / raw lua_pcall", None),
    (r"BM_PointerClickOneLuaHandler_Ratio", "ratio", "OnPointerClick with one Lua handler / raw lua_pcall", 2.0),
    (r"BM_MoveableSetPosition_Ratio", "ratio", "MoveableObject:SetPosition(x, y, z) / raw C function", 2.0),
    (r"BM_MoveCallback100_Ratio", "ratio", "move callback into Lua (100 characters) / raw lua_pcall", 2.0),
    (r"BM_StateCallbackEnumPush", "lua_bytes_per_frame", "state callbacks of 100 characters: Lua bytes per frame", 0.0),
    (r"BM_SdkPostedTasksVsBareLoop/.*", "ratio", "SDK scheduler posted tasks / bare std::function loop", 2.0),
    (r"BM_PostedTasksVsBareLoop/.*", "ratio_to_mutex", "scheduler posted tasks / bare loop with an uncontended mutex", None),
    (r"BM_ConsoleLogLine", "ratio", "log line with the developer console full / with no listener", 2.0),
    (r"BM_CullKernelVsDirectLoop", "ratio", "frustum-cull kernel from a command buffer, one thread (100k boxes) / plain loop", 1.3),
    (r"BM_ParallelForLightItemsVsSingleThread/.*", "speedup", "parallel-for speed-up over one thread (1M light items)", AtLeast(3.0)),
    (r"BM_ParallelForLightItemsVsSingleThread/.*", "split_speedup", "hand-split loop on fresh threads: speed-up the machine gives now", None),
    (r"BM_EmptyJobVsAsync", "ratio", "empty job / std::async of an empty lambda", 1.0),
    (r"BM_RecordAndExecuteWithLog", "ratio", "10,000 render commands recorded and executed, frame log on / vector push of the records", 4.0),
    (r"BM_PostStackAgainstBareBlits_Ratio", "ratio_per_command", "post stack recording per command / bare blit per command", 1.5),
    (r"BM_ListFill1000ThroughLua_Ratio", "calls_ratio", "list fill: the Lua delegate calls alone, per call / raw lua_pcall", 2.0),
    (r"BM_ListFill1000ThroughLua_Ratio", "layout_ratio", "list fill of 1,000 cells through C++ delegates / plain placement", None),
    (r"BM_PhysicsRaycast_Ratio", "speedup", "1,000 rays into 10,000 boxes: engine speed-up over a plain loop", AtLeast(10.0)),
    (r"BM_Cull_Ratio", "ratio", "render culling / plain plane tests of the same bounds", 2.0),
    (r"BM_DrawSort_Ratio", "ratio", "sorting 5,000 chosen draws / std::sort of plain keys", 3.0),
    (r"BM_SteadyFrame_Ratio", "ratio", "render pipeline frame driver (3 cameras) / plain virtual calls", 3.0),
    (r"BM_SteadyFrame_Ratio", "allocs_per_frame", "render pipeline frame driver: heap allocations per frame", 0.0),
    (r"BM_DisabledProfilingPair_Ratio", "ratio", "disabled profiling pair / empty call", 2.0),
    (r"BM_HUDFollow512_Ratio", "allocs_per_frame", "HUD follower update: heap allocations per frame", 0.0),
]
# (what it measures, benchmark, reference benchmark, aim): ratio of their CPU times per iteration.
PAIRS = [
    ("Animation event to 5 trigger records on 100 actors / calling their actions directly", "BM_TriggerEventDispatch",
     "BM_TriggerActionsDirect", 3.0),
    ("Emoji parse 200 tagged characters / plain UTF-16 copy", "BM_EmojiParse200", "BM_PlainUtf16Copy200", 10.0),
    ("Atlas rect packer 100 rects / stb_rect_pack", "BM_RectPackerFullRepack/100", "BM_StbRectPack/100", 5.0),
    ("Atlas rect packer 500 rects / stb_rect_pack", "BM_RectPackerFullRepack/500", "BM_StbRectPack/500", 5.0),
    ("Format fixed + int / snprintf", "BM_FormatFixedAndInt", "BM_SnprintfFixedAndInt", 1.5),
    ("UI outer bevel / six list copies", "BM_OuterBevel1000Characters", "BM_CopyVertexListSixTimes", 3.0),
    ("UI global gradient / plain colour loop", "BM_GlobalGradient1000Characters", "BM_PlainColourLoop", 2.0),
    ("1,000 unchanged SetInteger / int64 compare loop", "BM_UnchangedSetInteger", "BM_PlainInt64Compare", 3.0),
    ("text binder refresh / FormatList", "BM_TextBinderRefresh", "BM_FormatListSameArguments", 1.5),
    ("UI list idle frame / empty behaviour frame", "BM_ListViewIdleFrame", "BM_EmptyBehaviourFrame", 2.0),
    ("UI grid one-slot scroll / one cell by hand", "BM_GridOneSlotScroll", "BM_OneCellByHand", 3.0),
    ("UI rich text AddText / font advances", "BM_AddText1000Characters", "BM_FontAdvances1000Characters", 3.0),
    ("Spring bones step / plain Verlet loop", "BM_SwaychainStep", "BM_PlainVerletLoop", 2.0),
    ("gettext GetString (5,000 entries) / unordered_map find", "BM_MoGetString5000", "BM_UnorderedMapFind5000", 1.5),
    ("gettext three-form plural / C++ rule + map find", "BM_MoPluralThreeForms", "BM_CppRulePlusMapFind", 3.0),
    ("3D display pre-cull walk (200 nodes) / plain recursive walk", "BM_PreCullWalk200", "BM_PlainRecursiveWalk200", 3.0),
    ("Actor SetMaterialKeyword (10 items) / keyword on 10 materials", "BM_ActorSetMaterialKeyword10", "BM_MaterialsKeyword10", 2.0),
    ("Walk map load (2048 x 2048) / liblzma decoding the same stream alone", "BM_LoadWalkMap", "BM_LzmaDecodeAlone", 1.1),
    ("Walk map corner-to-corner search / plain queue search", "BM_FindWayCornerToCorner", "BM_PlainQueueSearch", 2.0),
    ("Text layout of 200 tagged units / four vertices per unit from advances", "TextLayout", "TextLoopBaseline", 4.0),
    ("UI mesh stream out and in (6,000 vertices) / memcpy", "StreamOutAndIn", "MemcpyBaseline", 2.0),
]


def Matches(pattern, name):
    # Run options the library appends ("/iterations:20", "/real_time") are not part of the name.
    return re.fullmatch(pattern + r"(/(iterations|repeats|real_time|min_time|threads)[^/]*)*", name) is not None


def main(paths):
    runs = []
    for path in paths:
        with open(path) as f:
            runs.extend(b for b in json.load(f).get("benchmarks", []) if b.get("run_type", "iteration") == "iteration")
    by_name = {b["name"]: b for b in runs}
    rows = []
    seen = set()
    for b in runs:
        for counter, value in b.items():
            if not isinstance(value, (int, float)):
                continue
            # "ratio…" counters always, and any other counter an aim names (allocation counts).
            named = any(counter == c and Matches(p, b["name"]) for p, c, _, _ in AIMS)
            if not counter.startswith("ratio") and not named:
                continue
            what, aim = b["name"] + " " + counter, None
            for pattern, aim_counter, label, target in AIMS:
                if counter == aim_counter and Matches(pattern, b["name"]):
                    what, aim = label + " (" + b["name"] + ")", target
            rows.append((what, value, aim))
            seen.add((b["name"], counter))
    for label, name, reference, aim in PAIRS:
        # CPU time: the wall clock of a shared machine says more about its other users.
        if name in by_name and reference in by_name and by_name[reference]["cpu_time"] > 0:
            rows.append((label, by_name[name]["cpu_time"] / by_name[reference]["cpu_time"], aim))
        else:
            rows.append((label, None, aim))
    for pattern, counter, label, aim in AIMS:
        if not any(Matches(pattern, n) and c == counter for n, c in seen):
            rows.append((label, None, aim))

    width = max(len(r[0]) for r in rows) if rows else 10
    print()
    print(f"{'benchmark':<{width}}  {'ratio':>7}  {'aim':>7}  state")
    print("-" * (width + 28))
    for what, value, aim in rows:
        ratio = f"{value:7.2f}" if value is not None else "      -"
        target = f"{AimText(aim):>7}"
        if value is None:
            state = "not run"
        elif aim is None:
            state = ""
        else:
            state = "met" if Met(value, aim) else "NOT MET"
        print(f"{what:<{width}}  {ratio}  {target}  {state}")


if __name__ == "__main__":
    main(sys.argv[1:])
