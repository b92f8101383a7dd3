#!/usr/bin/env python3
"""Fails when a class of the product keeps an engine object by raw pointer.

An engine object is anything deriving from Zemble::Object (game objects, components, assets):
the engine frees it when it is destroyed or its bundle is unloaded, and a raw pointer kept past
the call that handed it over then reads freed memory. Such members hold a Zemble::Ref (or a
checked handle such as an instance id) instead, and every use finds out whether the object is
still there.

The class set is computed from the tree: every class or struct declared in a source file whose
bases lead to Zemble::Object (names compared without their namespaces). A member is a data member of a class or struct body; it is
refused when its type is a pointer to one of those classes, or a container whose element or key
is one (std::vector<Texture*>, std::map<Shader*, ...>): an address is no identity once the
object is gone, as the next object may be given the same one.

Walked: every top folder but platform/ (the engine), tests/, bench/, fuzz/ and the build
folders; the engine's classes are read for the class set only. The engine keeps its own links
(a game object's components, a transform's parent and children, the registries of live
renderers and lights) and its teardown unlinks them before it frees anything: that is its own
invariant, checked by its own tests, not this rule's.

The exceptions stand in HELD below, each with its reason: a pointer to the object that owns the
holder (so the holder goes first), a registry whose members leave it in their own teardown, or
a value that lives within one call. An exception whose member is gone from its file fails too.
With --list it prints every refused member as a HELD line, for review.
"""
import argparse
import os
import re
import sys

SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.inc')
SKIPPED_TOPS = ('tests', 'bench', 'fuzz', 'scripts', 'cmake', '.git', 'Testing')
SKIPPED_FOLDERS = ('platform',)
ROOT_CLASS = 'Object'
ROOT_HOME = 'platform/engine/core/Object.h'

# 'path: Class::member': why a raw pointer is right there.
HELD = {
    # Owned by the object pointed at, so never outliving it.
    'actors/components/EffectControlEvent.h: EffectControlEvent::owner_': 'a member of the EffectControl it points at',
    'actors/render/ActorRenderBlinkEffect.h: ActorRenderBlinkEffect::actorRender': 'owned by the ActorRender it points at',
    'actors/render/ActorRenderDissolveEffect.h: ActorRenderDissolveEffect::actorRender': 'owned by the ActorRender it points at',
    'actors/render/ActorRenderFadeEffect.h: ActorRenderFadeEffect::actorRender': 'owned by the ActorRender it points at',
    'actors/render/ActorRenderGhostShadowEffect.h: ActorRenderGhostShadowEffect::actorRender': 'owned by the ActorRender it points at',
    'actors/triggers/ActorTriggers.h: ActorTriggers::EventGroup::owner': 'the triggers component owning the group, which clears it as it goes',
    'actors/triggers/ActorTriggers.h: ActorTriggers::EventGroup::source': "the owning component's own transform, which lives as long as it",
    'ui/EmojiTextButtonBuilder.h: EmojiTextButtonBuilder::owner_': 'a member of the EmojiText it points at',
    'ui/EmojiTypes.h: EmojiTextSetting::owner': 'a member of the EmojiText it points at',
    # Registries whose members leave in their own teardown, which the engine runs before it
    # frees them (EngineDestroyed and the destructor run also for one that never woke).
    'render/environment/scene/SceneRenderers.h: SceneRenderers::instances_': 'each leaves the list in EngineDestroyed',
    'render/materials/CullingManager.h: CullingManager::renderers_': 'each renderer leaves in OnDisable, OnDestroy and its destructor',
    'render/materials/RenderEffectManager.h: RenderEffectManager::staticEffects': 'each effect leaves in OnDisable and OnDestroy',
    'render/materials/RenderEffectManager.h: RenderEffectManager::dynamicEffects': 'each effect leaves in OnDisable and OnDestroy',
    'render/modules/Effects.h: Effects::effectIndices': 'each effect leaves in OnDestroy and EngineDestroyed',
    'render/modules/Effects.h: Effects::effects': 'each effect leaves in OnDestroy and EngineDestroyed',
    'render/modules/SRPActors.h: SRPActors::actorIndices': 'each actor leaves in OnDestroy and EngineDestroyed',
    'render/modules/SRPActors.h: SRPActors::actors': 'each actor leaves in OnDestroy and EngineDestroyed',
    'render/modules/terrain/Terrains.h: Terrains::terrains': 'joined only while enabled, each terrain leaves in OnDisable',
    'scene/CameraCullObjMgr.h: CameraCullObjMgr::objects_': 'joined in Awake, left in OnDestroy; a refresh checks membership after each call',
    'ui/HUDContext.h: HUDIndexedSet::items_': 'every graphic leaves every set in EngineDestroyed',
    'ui/HUDContext.h: HUDIndexedSet::index_': 'every graphic leaves every set in EngineDestroyed',
    'ui/HUDUIFollow.h: HUDUIFollow::Entry::follower': 'each follower clears its entry in its teardown',
    # The pool's temporaries: it frees only the ones given back, and the target gives its own back.
    'render/pipeline/frame/RenderTarget.h: RenderTarget::intermediateColors_': 'temporaries it took from the pool and gives back itself',
    'render/pipeline/frame/RenderTarget.h: RenderTarget::intermediateDepth_': 'a temporary it took from the pool and gives back itself',
    # Within one call: made, filled and read in it (scratch members are cleared at its start).
    'actors/AnimatorEventDispatcher.cpp: Release::owner': "one callback's guard, read only after its liveness check",
    'actors/components/Swaychain.h: Swaychain::Pose::node': 'taken from the live bones at the start of each step, read within it',
    'actors/components/Swaychain.h: Swaychain::laneNodes_': 'taken from the live bones at the start of each step, read within it',
    'actors/components/Swaychain.h: Swaychain::activeColliders_': 'taken from the live colliders at the start of each step, read within it',
    'framework/core/LogItem.h: LogItem::Context': 'one log call hands it to the appenders by reference; none keeps it',
    'framework/ui/views/FlowLayoutBase.h: FlowLayoutBase::rowList': 'filled and emptied within one layout pass',
    'render/environment/sky/QzCreateMesh.h: QzCreateMesh::MeshData::mesh': 'the mesh being built, handed to the caller at the end of the call',
    'render/materials/RenderEffectManager.h: RenderEffectManager::cacheList': 'scratch of one renderer set-up, copied into handles before it ends',
    'render/materials/SkinnedMeshBinder.cpp: MergePart::mesh': 'one combine call builds and reads it',
    'render/modules/culling/HizGenerator.cpp: BlitInputs::source': 'the inputs of one blit, made and read in the call',
    'render/modules/culling/HizGenerator.cpp: BlitInputs::pyramid': 'the inputs of one blit, made and read in the call',
    'render/modules/lod/SceneLodMeshPool.h: SceneLodMeshPool::Found::mesh': 'the answer of one lookup, read by its caller at once',
    'render/pipeline/passes/post/PostShaderPrograms.cpp: Inputs::main': 'the inputs of one blit, made and read in the call',
    'render/pipeline/passes/post/PostShaderPrograms.cpp: Inputs::other': 'the inputs of one blit, made and read in the call',
    'render/pipeline/passes/post/PostShaderPrograms.cpp: UberInputs::main': 'the inputs of one blit, made and read in the call',
    'render/pipeline/passes/post/PostShaderPrograms.cpp: UberInputs::bloom': 'the inputs of one blit, made and read in the call',
    'render/pipeline/passes/post/PostShaderPrograms.cpp: UberInputs::lut': 'the inputs of one blit, made and read in the call',
    'scene/UI3DModel.h: UI3DModel::RendererOrder::renderer': 'scratch of one ordering pass, taken from live handles at its start',
    'ui/HUDUIFollow.cpp: ParentPlacement::parent_': 'a helper of one placement pass',
    'ui/HUDUIFollow.h: HUDUIFollow::Source::target': 'resolved from the live follower at the start of each update, read within it',
    'ui/HUDUIFollow.h: HUDUIFollow::Source::rect': 'resolved from the live follower at the start of each update, read within it',
    'ui/HUDUIFollow.h: HUDUIFollow::Source::owner': 'resolved from the live follower at the start of each update, read within it',
    'ui/HUDUIFollow.h: HUDUIFollow::Source::moved': 'resolved from the live follower at the start of each update, read within it',
    'ui/OverrideOrderGroupMgr.h: OverrideOrderGroupMgr::PlacedMember::transform': 'scratch of one ordering pass, cleared at its start',
    'ui/OverrideOrderGroupMgr.h: OverrideOrderGroupMgr::PlacedMember::canvas': 'scratch of one ordering pass, cleared at its start',
    'ui/OverrideOrderGroupMgr.h: OverrideOrderGroupMgr::BranchNode::node': 'scratch of one ordering pass, cleared at its start',
    'ui/OverrideOrderGroupMgr.h: OverrideOrderGroupMgr::BranchNode::canvas': 'scratch of one ordering pass, cleared at its start',
    'ui/OverrideOrderGroupMgr.h: OverrideOrderGroupMgr::orderedMembers_': 'scratch of one ordering pass, cleared at its start and end',
}


def strip(text):
    """The text with comments, string and character literals blanked (lines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '/' and i + 1 < n and text[i + 1] == '/':
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif c == '/' and i + 1 < n and text[i + 1] == '*':
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            k = text.find('(', i + 2)
            delim = text[i + 2:k]
            j = text.find(')' + delim + '"', k)
            j = n if j < 0 else j + len(delim) + 2
            out.append('""' + re.sub(r'[^\n]', ' ', text[i + 2:j]))
            i = j
        elif c in '"\'':
            if c == '\'' and i > 0 and text[i - 1].isalnum():  # digit separator 1'000
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + ' ' * (min(j, n) - i - 1) + (c if j < n else ''))
            i = j + 1
        elif c == '#' and (i == 0 or text[i - 1] == '\n' or text[:i].rstrip(' \t').endswith('\n')):
            # A preprocessor line (with its continuations) is no declaration.
            j = i
            while True:
                e = text.find('\n', j)
                if e < 0:
                    e = n
                    break
                if text[e - 1] != '\\':
                    break
                j = e + 1
            out.append(re.sub(r'[^\n]', ' ', text[i:e]))
            i = e
        else:
            out.append(c)
            i += 1
    return ''.join(out)


HEAD = re.compile(r'(?:^|[\s;{}])(class|struct|union)\s+(?:alignas\s*\([^)]*\)\s*)?(?:\[\[[^\]]*\]\]\s*)?'
                  r'([A-Za-z_]\w*)\s*(?:final\s*)?(?::([^{;]*))?$', re.S)
NAMESPACE = re.compile(r'(?:^|[\s;{}])namespace(?:\s+[\w:]+)?\s*$')
ENUM = re.compile(r'(?:^|[\s;{}])enum\b')


def base_names(bases):
    """The last name of each base of a base list ('public A::B<C>, private D' -> B, D)."""
    names = []
    depth, part = 0, ''
    for ch in bases + ',':
        if ch == '<':
            depth += 1
        elif ch == '>':
            depth -= 1
        elif ch == ',' and depth == 0:
            words = re.sub(r'\b(public|protected|private|virtual)\b', ' ', part).strip()
            if words:
                names.append(words.split('::')[-1].strip())
            part = ''
            continue
        if depth == 0 and ch not in '<>':
            part += ch
    return [n for n in names if re.fullmatch(r'[A-Za-z_]\w*', n)]


def scan(text):
    """Walks the braces of stripped text. Yields ('class', name, bases, line) for each class
    body and ('member', class_path, statement, line) for each statement directly inside one."""
    stack = []  # ('class', qualified name) | ('other', None)
    start, i, n = 0, 0, len(text)
    while i < n:
        c = text[i]
        if c in ';{}':
            stmt = text[start:i]
            in_class = bool(stack) and stack[-1][0] == 'class'
            if c == '{':
                head = HEAD.search(stmt)
                if head and not re.search(r'[()=]', stmt[head.start():]):
                    outer = [s[1] for s in stack if s[0] == 'class']
                    name = '::'.join(outer + [head.group(2)])
                    yield ('class', head.group(2), base_names(head.group(3) or ''), text.count('\n', 0, i) + 1)
                    stack.append(('class', name))
                    start = i + 1
                elif in_class and not NAMESPACE.search(stmt) and not ENUM.search(stmt) and '(' not in stmt.split('=')[0] \
                        and re.search(r'[\w>*&]\s*$', stmt) and not re.search(r'\b(operator|requires)\b', stmt):
                    # A member's brace initialiser: skip it and keep reading the statement.
                    depth, j = 0, i
                    while j < n:
                        if text[j] == '{':
                            depth += 1
                        elif text[j] == '}':
                            depth -= 1
                            if depth == 0:
                                break
                        j += 1
                    i = j + 1
                    continue
                else:
                    stack.append(('other', None))
                    start = i + 1
            elif c == '}':
                if stack:
                    stack.pop()
                start = i + 1
            else:
                if in_class:
                    yield ('member', stack[-1][1], stmt, text.count('\n', 0, start) + stmt[:len(stmt) - len(stmt.lstrip())].count('\n') + 1)
                start = i + 1
        i += 1


def member_declarations(stmt):
    """(type, name) pairs of a data-member statement; nothing for functions, aliases and friends."""
    s = ' '.join(stmt.split())
    s = re.sub(r'^(public|protected|private)\s*:\s*', '', s)
    s = re.sub(r'^(public|protected|private)\s*:\s*', '', s)
    if not s or re.match(r'(using|typedef|friend|template|static_assert|return|enum|namespace|case|default)\b', s):
        return []
    s = re.sub(r'\[\[[^\]]*\]\]', ' ', s)
    s = re.sub(r'\balignas\s*\([^)]*\)', ' ', s)
    # Split on top-level commas ('Texture* a = nullptr, *b'), then drop each initialiser.
    parts, depth, cur = [], 0, ''
    for ch in s:
        if ch in '<({[':
            depth += 1
        elif ch in '>)}]':
            depth -= 1
        if ch == ',' and depth == 0:
            parts.append(cur)
            cur = ''
        else:
            cur += ch
    parts.append(cur)
    if '(' in re.split(r'=(?!=)', parts[0], 1)[0] or 'operator' in parts[0]:
        return []
    parts = [re.sub(r'\{[^{}]*\}\s*$', '', re.split(r'=(?!=)', p, 1)[0]) for p in parts]
    parts = [re.sub(r':\s*\d+\s*$', '', p) for p in parts]  # bit-fields
    first = re.match(r'^(.*?)([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*$', parts[0].strip())
    if not first:
        return []
    type_text = first.group(1).strip()
    if not type_text or type_text.endswith('::'):
        return []
    out = [(type_text, first.group(2))]
    base_type = re.sub(r'[*&\s]+$', '', type_text)
    for p in parts[1:]:
        m = re.match(r'^\s*([*&\s]*)\s*([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*$', p)
        if m:
            out.append((base_type + m.group(1).strip(), m.group(2)))
    return out


def raw_object_pointer(type_text, objects):
    """The engine type a member's type points at by raw pointer (directly or as a container's
    element or key), or None."""
    t = re.sub(r'\b(const|volatile|mutable|static|inline|constexpr|thread_local|struct|class|typename)\b', ' ', type_text)
    t = ' '.join(t.split())
    # An iterator into a list is the list's business, and the list is checked itself.
    if re.search(r'::(const_)?iterator\b', t):
        return None
    if re.search(r'\b(static)\b', type_text) and 'constexpr' in type_text:
        return None
    for m in re.finditer(r'((?:[A-Za-z_]\w*\s*::\s*)*)([A-Za-z_]\w*)\s*(?:<[^<>]*>\s*)?\*', t):
        name = m.group(2)
        if name in objects:
            return name
    return None


def walk_files(root):
    for top in sorted(os.listdir(root)):
        full_top = os.path.join(root, top)
        if not os.path.isdir(full_top) or top in SKIPPED_TOPS or top.startswith('build') or top.startswith('.'):
            continue
        for folder, dirs, files in os.walk(full_top):
            dirs[:] = sorted(d for d in dirs if not d.startswith('build') and not d.startswith('.'))
            for f in sorted(files):
                if f.endswith(SOURCE_ENDINGS):
                    full = os.path.join(folder, f)
                    yield os.path.relpath(full, root).replace(os.sep, '/'), full


def engine_classes(sources):
    """The names of the classes whose bases lead to Zemble::Object."""
    bases = {}
    for rel, text in sources.items():
        for kind, name, base_list, _ in (e for e in scan(text) if e[0] == 'class'):
            bases.setdefault(name, set()).update(base_list)
    if ROOT_HOME in sources and ROOT_CLASS not in bases:
        bases[ROOT_CLASS] = set()
    objects = {ROOT_CLASS} if ROOT_HOME in sources else set()
    grew = True
    while grew:
        grew = False
        for name, bs in bases.items():
            if name not in objects and bs & objects:
                objects.add(name)
                grew = True
    return objects


def held_members(sources, objects):
    """(path, line, Class::member, engine type) of every refused member."""
    found = []
    for rel, text in sources.items():
        if rel.startswith(tuple(f + '/' for f in SKIPPED_FOLDERS)):
            continue
        for kind, cls, stmt, line in scan(text):
            if kind != 'member':
                continue
            for type_text, name in member_declarations(stmt):
                target = raw_object_pointer(type_text, objects)
                if target:
                    found.append((rel, line, f'{cls}::{name}', target))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--list', action='store_true', help='print every refused member as a HELD line')
    args = parser.parse_args()
    sources = {}
    for rel, full in walk_files(args.root):
        with open(full, encoding='utf-8', errors='replace') as f:
            sources[rel] = strip(f.read())
    objects = engine_classes(sources)
    found = held_members(sources, objects)
    if args.list:
        for rel, line, member, target in found:
            print(f"    '{rel}: {member}': '',  # {target}, line {line}")
        return 0
    errors = []
    seen = set()
    for rel, line, member, target in found:
        key = f'{rel}: {member}'
        seen.add(key)
        if key not in HELD:
            errors.append(f'{rel}:{line}: {member} keeps a {target} by raw pointer; hold it by Zemble::Ref '
                          f'(or its instance id) and check it at each use')
    for key in HELD:
        path = key.split(':', 1)[0]
        # An exception whose file is here but whose member is gone would let a new one pass.
        if key not in seen and path in sources:
            errors.append(f'check_held_objects.py: the exception "{key}" matches no member; remove it')
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
