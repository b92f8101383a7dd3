#!/usr/bin/env python3
"""Writes the sample's generated assets: the UI screen and world templates, the meshes, the
icon, the message catalogs (with msgfmt) and the walk map module. Run from anywhere:
python3 samples/game/source/make_assets.py"""
import base64, json, lzma, math, os, struct, subprocess, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.dirname(HERE)
A = os.path.join(GAME, "Assets")


def write(path, text):
    full = os.path.join(GAME, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def dump(obj):
    return json.dumps(obj, indent=1) + "\n"


def col(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def v2(x, y):
    return {"x": x, "y": y}


# ---------- the UI screen ----------
FONT = {"asset": "Assets/UI/ui.fontsettings", "type": "Font"}


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": v2(*amin), "anchorMax": v2(*amax), "pivot": v2(*pivot),
                                               "sizeDelta": v2(*size), "anchoredPosition": v2(*pos)}}


def image(color, sprite=None):
    fields = {"m_Color": color}
    if sprite:
        fields["m_Sprite"] = sprite
    return {"type": "Image", "fields": fields}


def text(content, size, color=col(1, 1, 1), align=4):
    return {"type": "Text", "fields": {"m_Font": FONT, "m_Text": content, "m_FontSize": size, "m_Color": color,
                                       "m_Alignment": align, "m_HorizontalOverflow": 1, "m_VerticalOverflow": 1}}


def var(name, kind, **values):
    v = {"name": name, "type": kind}
    v.update(values)
    return v


cell = {
    "name": "CellTemplate", "active": False, "layer": 5,
    "components": [rect((0, 1), (0, 1), size=(380, 40)), image(col(0.22, 0.30, 0.45)),
                   {"type": "UIVariableTable", "fields": {"variables": [var("label", 3, stringValue="")]}}],
    "children": [{"name": "Label", "layer": 5,
                  "components": [rect((0, 0), (1, 1)), text("", 20, align=3),
                                 {"type": "UIVariableBindText", "fields": {"format": "  {0}", "paramBinds": ["label"]}}]}],
}

screen = {
    "name": "TourScreen", "layer": 5,
    "components": [
        rect((0, 0), (1, 1)),
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 10}},
        {"type": "UIVariableTable", "fields": {"variables": [var("title", 3, stringValue="Host tour"), var("caption", 3, stringValue="Tap me"),
                                                                    var("score", 3, stringValue=""), var("icon", 4)]}},
        {"type": "UINameTable", "fields": {"binds": [
            {"Name": "catalog", "Widget": {"asset": "Assets/UI/catalog.asset", "type": "I18NCatalog"}},
            {"Name": "cell", "Widget": {"path": "Panel/List/CellTemplate"}},
            {"Name": "button", "Widget": {"path": "Panel/Button", "component": "EventTriggerListener"}},
            {"Name": "joystick", "Widget": {"path": "Joystick", "component": "UIJoystick"}},
        ]}},
    ],
    "children": [
        {"name": "Panel", "layer": 5,
         "components": [rect((0, 0), (0, 1), pos=(250, 0), size=(460, -40)), image(col(0.08, 0.12, 0.22, 0.92))],
         "children": [
             {"name": "Title", "layer": 5,
              "components": [rect((0, 1), (1, 1), pos=(0, -40), size=(-20, 60)), text("Host tour", 34, col(1, 0.85, 0.3)),
                             {"type": "UIVariableBindText", "fields": {"format": "{0}", "paramBinds": ["title"]}}]},
             {"name": "List", "layer": 5,
              "components": [rect((0, 0), (1, 1), pos=(0, -30), size=(-40, -260)), image(col(0.05, 0.07, 0.12)),
                             {"type": "RectMask2D"},
                             {"type": "ScrollRect", "fields": {"m_Content": {"path": "Panel/List/Content", "component": "RectTransform"},
                                                               "m_Viewport": {"path": "Panel/List", "component": "RectTransform"},
                                                               "m_Horizontal": False, "m_Vertical": True, "m_Inertia": False}},
                             {"type": "PageView", "fields": {"pageDirection": 1, "pageSize": v2(380, 40), "spacing": 4, "pageScale": 1, "snapping": False}}],
              "children": [{"name": "Content", "layer": 5, "components": [rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1))]}, cell]},
             {"name": "Button", "layer": 5,
              "components": [rect((0.5, 0), (0.5, 0), pos=(-90, 60), size=(200, 56)), image(col(0.85, 0.35, 0.2)),
                             {"type": "Button"}, {"type": "EventTriggerListener"}],
              "children": [{"name": "Caption", "layer": 5,
                            "components": [rect((0, 0), (1, 1)), text("Tap me", 24),
                                           {"type": "UIVariableBindText", "fields": {"format": "{0}", "paramBinds": ["caption"]}}]}]},
             {"name": "Icon", "layer": 5,
              "components": [rect((0.5, 0), (0.5, 0), pos=(80, 60), size=(64, 64)), image(col(1, 1, 1)),
                             {"type": "UIVariableBindImage", "fields": {"spriteBind": "icon"}}]},
             {"name": "Score", "layer": 5,
              "components": [rect((0.5, 0), (0.5, 0), pos=(170, 60), size=(110, 56)), text("", 22, col(0.7, 1, 0.7), 3),
                             {"type": "UIVariableBindText", "fields": {"format": "{0}", "paramBinds": ["score"]}}]},
         ]},
        {"name": "Joystick", "layer": 5,
         "components": [rect((1, 0), (1, 0), pos=(-160, 160), size=(220, 220)),
                        {"type": "UIJoystick", "fields": {"radius": 70,
                                                          "bg": {"path": "Joystick/Bg", "component": "RectTransform"},
                                                          "thumb": {"path": "Joystick/Bg/Thumb", "component": "RectTransform"}}}],
         "children": [{"name": "Bg", "layer": 5,
                       "components": [rect((0.5, 0.5), (0.5, 0.5), size=(180, 180)), image(col(1, 1, 1, 0.25))],
                       "children": [{"name": "Thumb", "layer": 5,
                                     "components": [rect((0.5, 0.5), (0.5, 0.5), size=(80, 80)), image(col(1, 1, 1, 0.8))]}]}]},
    ],
}
write("Assets/UI/screen.prefab", dump(screen))
write("Assets/UI/ui.fontsettings", dump({"name": "Arial.ttf"}))
write("Assets/UI/catalog.asset", dump({"type": "I18NCatalog", "fields": {"entries": [
    {"Language": 10, "Asset": {"bundleName": "sample/ui", "assetName": "messages.en.bytes"}},
    {"Language": 15, "Asset": {"bundleName": "sample/ui", "assetName": "messages.de.bytes"}}]}}))
for lang in ("en", "de"):
    subprocess.run(["msgfmt", "-o", os.path.join(A, "UI", "messages.%s.bytes" % lang), os.path.join(HERE, "messages.%s.po" % lang)],
                   check=True)


# ---------- the icon: a yellow star on a blue disc, 64 x 64 ----------
def png(path, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def star(x, y):
    cx, cy = x - 31.5, y - 31.5
    r = math.hypot(cx, cy)
    if r > 31:
        return (0, 0, 0, 0)
    a = math.atan2(cy, cx) + math.pi / 2
    edge = 12 + 14 * (0.5 + 0.5 * math.cos(5 * a))
    if r < edge:
        return (255, 214, 64, 255)
    return (40, 90, 200, 255)


png(os.path.join(A, "UI", "star.png"), 64, 64, star)
write("Assets/UI/star.png.sprite.json", dump({"pixelsPerUnit": 100}))


# ---------- the showcase's lens-flare sprite: a soft white disc with a brighter core, 32 x 32 ----------
def flare(x, y):
    r = math.hypot(x - 15.5, y - 15.5) / 16
    if r >= 1:
        return (0, 0, 0, 0)
    glow = (1 - r) ** 2
    core = max(0.0, 1 - r * 3)
    return (255, 255, 255, int(255 * min(1.0, glow + core)))


png(os.path.join(A, "Showcase", "flare.png"), 32, 32, flare)


# ---------- the world ----------
def sky_mesh(rings=8, segments=24, radius=60.0):
    verts, colors, tris = [], [], []
    horizon, zenith = (0.75, 0.86, 0.98), (0.22, 0.45, 0.85)
    for i in range(rings + 1):
        lat = (i / rings) * (math.pi / 2) - 0.15
        for j in range(segments + 1):
            lon = 2 * math.pi * j / segments
            verts.append([round(radius * math.cos(lat) * math.cos(lon), 3), round(radius * math.sin(lat), 3),
                          round(radius * math.cos(lat) * math.sin(lon), 3)])
            k = max(0.0, min(1.0, i / rings))
            colors.append([round(horizon[c] + (zenith[c] - horizon[c]) * k, 3) for c in range(3)] + [1])
    for i in range(rings):
        for j in range(segments):
            a = i * (segments + 1) + j
            b = a + segments + 1
            # Wound to face inwards: the dome is seen from inside.
            tris += [a, a + 1, b, a + 1, b + 1, b]
    return {"indexFormat": 16, "vertices": verts, "colors": colors, "triangles": tris}


write("Assets/Showcase/sky.mesh", json.dumps(sky_mesh()) + "\n")
write("Assets/Showcase/unlit.shader", dump({"name": "Zemble/Unlit", "passes": [{"name": "Forward", "tags": {"LightMode": "Forward"}, "cull": "Off"}]}))
write("Assets/Showcase/sky.mat", dump({"shader": "Zemble/Unlit", "properties": {"_Color": [1, 1, 1, 1]}}))
for name, c in (("stone", [0.55, 0.55, 0.6, 1]), ("hero", [0.2, 0.45, 0.95, 1]), ("skin", [0.95, 0.8, 0.6, 1]),
                ("bolt", [1, 0.9, 0.2, 1]), ("tree", [0.2, 0.65, 0.25, 1]), ("grass", [0.45, 0.7, 0.35, 1])):
    write("Assets/Showcase/%s.mat" % name, dump({"shader": "Zemble/Lit", "properties": {"_Color": c}}))

# The walk map: 16 x 16 cells of one metre, cell (x, z) centred at (x - 7.5, 0, z - 7.5). 0 is blocked.
MAP = [
    "1111111111111111",
    "1111111111111111",
    "1100000000001111",
    "1111111111101111",
    "1111111111101111",
    "1111111111101111",
    "1111000011101111",
    "1111011111101111",
    "1111011111101111",
    "1111011111111111",
    "1111011111111111",
    "1111000000001111",
    "1111111111111111",
    "1111111111111111",
    "1111111111111111",
    "1111111111111111",
]
W, H = 16, 16
cells = bytes(int(MAP[z][x]) for z in range(H) for x in range(W))
opts = {"dict_size": 1 << 20, "preset": 0}
packed = lzma.compress(cells, format=lzma.FORMAT_ALONE, filters=[{"id": lzma.FILTER_LZMA1, **opts}])
packed = packed[:5] + packed[13:]  # the map tool's stream has no 8-byte size field
text = base64.b64encode(packed).decode()
valued = sum(1 for c in cells if c)
grid = "\n".join("--   " + row for row in reversed(MAP))
write("Assets/Game/LuaBundle/game/walkmap.lua",
      "-- The walk map of the world template: %d x %d cells of one metre, cell (x, z) centred on\n"
      "-- (x - 7.5, 0, z - 7.5); 1 walkable, 0 blocked (a wall stands on every blocked cell).\n"
      "-- Rows from z = %d (top) down to z = 0; made by samples/game/source/make_assets.py.\n%s\n"
      "return {width = %d, height = %d, valued = %d, text = \"%s\"}\n" % (W, H, H - 1, grid, W, H, valued, text))


def mesh_obj(name, pos, scale, mat, mesh="cube", children=None, extra=None):
    node = {"name": name, "transform": {"localPosition": list(pos), "localScale": list(scale)},
            "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "Assets/Showcase/%s.mesh" % mesh, "type": "Mesh"}}},
                           {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Assets/Showcase/%s.mat" % mat, "type": "Material"}],
                                                               "renderingLayerMask": 1}}]}
    if extra:
        node["components"] += extra
    if children:
        node["children"] = children
    return node


walls = []
for z in range(H):
    for x in range(W):
        if MAP[z][x] == "0":
            walls.append(mesh_obj("Wall %d,%d" % (x, z), (x - 7.5, 0.5, z - 7.5), (1, 1, 1), "stone"))

world = {
    "name": "World",
    "children": [
        {"name": "CameraRig", "transform": {"localPosition": [0, 0, -10]},
         "children": [{"name": "Main Camera", "tag": "MainCamera",
                       "components": [{"type": "Camera", "fields": {"clearFlags": 2, "backgroundColor": col(0.45, 0.62, 0.9),
                                                                    "farClipPlane": 200}}]}]},
        {"name": "Environment",
         "components": [{"type": "SimpleDayNightCycle", "fields": {"lifeCycleTime": 20, "cyclesEveryDay": 1}},
                        {"type": "QzDayAndNightTimeEx", "fields": {"sunLight": {"path": "Environment/Sun", "component": "Light"},
                                                                   "qzDayNightTimeExProfile": {"asset": "Assets/Showcase/day.asset"}}}],
         "children": [
             {"name": "Sun", "transform": {"localRotation": [0.4082, -0.2346, 0.1094, 0.8754]},
              "components": [{"type": "Light", "fields": {"type": 1, "shadows": 0}}]},
             mesh_obj("Sky", (0, 0, 0), (1, 1, 1), "sky", mesh="sky"),
         ]},
        mesh_obj("Ground", (0, 0, 0), (2.8, 1, 2.8), "grass", mesh="ground"),
        mesh_obj("Tree", (5.5, 1.0, 5.5), (0.8, 2.0, 0.8), "tree"),
        mesh_obj("Tree (2)", (-6.0, 0.75, 4.5), (0.7, 1.5, 0.7), "tree"),
        mesh_obj("Lamp", (6.5, 0.35, -6.5), (0.7, 0.7, 0.7), "bright"),
        {"name": "Walls", "children": walls},
        {"name": "Hero", "transform": {"localPosition": [-6.5, 0, -6.5]},
         "components": [{"type": "ActorRender"}],
         "children": [mesh_obj("Body", (0, 0.55, 0), (0.6, 1.1, 0.4), "hero"),
                      mesh_obj("Head", (0, 1.35, 0), (0.45, 0.45, 0.45), "skin")]},
        mesh_obj("Bolt", (0, -5, 0), (0.3, 0.3, 0.3), "bolt", extra=[{"type": "EffectControl", "fields": {"looping": False, "delay": 0, "duration": 0.4, "fadeout": 0.2}},
                                                                {"type": "ProjectileSingle", "fields": {"speed": 6, "acceleration": 8}}]),
    ],
}
world["children"][-1]["active"] = False
write("Assets/Showcase/world.prefab", dump(world))
# The environment's day-night profile: at hour 10 the sun light stands (10 - 6) x 30 / 2 = 60
# degrees up, turned 30 degrees about the up axis.
write("Assets/Showcase/day.asset", dump({"type": "QzDayNightTimeExProfile", "fields": {
    "hours": 10, "initialHour": 6, "degreesPerHour": 30, "lightDegree": {"x": 0, "y": -30, "z": 0}}}))
print("assets written")
