#!/usr/bin/env python3
"""The held-object check on small trees: a member of a product class that keeps an engine
object (a class whose bases lead to Zemble::Object) by raw pointer, alone or in a container,
fails with its place; a handle, a pointer to another type, a function, a local and a listed
exception pass; an exception that no longer matches fails."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'cmake', 'check_held_objects.py')

spec = importlib.util.spec_from_file_location('check_held_objects', SCRIPT)
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

# The engine's object model and two engine types, one two bases away from Object.
ENGINE = {
    'platform/engine/core/Object.h': 'namespace Zemble {\nclass Object {\npublic:\n    virtual ~Object();\n};\n}\n',
    'platform/engine/core/Component.h': '#include "platform/engine/core/Object.h"\nnamespace Zemble {\n'
                                        'class Component : public Object {};\nclass Behaviour : public Component {};\n}\n',
    'platform/engine/assets/Texture.h': 'namespace Zemble {\nclass Texture : public Object {\n    int width_ = 0;\n};\n'
                                        'template <class T> class Pool final : public Object {};\n}\n',
    # The engine keeps its own links by raw pointer: not this check's business.
    'platform/engine/core/Transform.h': 'namespace Zemble {\nclass Transform : public Component {\n'
                                        '    Transform* parent_ = nullptr;\n};\n}\n',
}


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**ENGINE, **files}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w') as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def product_class(body, name='Holder', base=''):
    return '#pragma once\nnamespace Game {\n' + f'class {name}{base} {{\npublic:\n' + body + '};\n}\n'


class CheckHeldObjectsTest(unittest.TestCase):
    def test_raw_members_of_engine_types_are_refused_with_their_place(self):
        rows = [
            ('    Zemble::Texture* texture_ = nullptr;\n', 'Holder::texture_ keeps a Texture'),
            ('    const Zemble::Behaviour *owner;\n', 'Holder::owner keeps a Behaviour'),
            ('    static inline Holder* instance_ = nullptr;\n', 'Holder::instance_ keeps a Holder'),
            ('    std::vector<Zemble::Texture*> textures;\n', 'Holder::textures keeps a Texture'),
            ('    std::unordered_map<const Zemble::Texture*, int> byTexture_;\n', 'Holder::byTexture_ keeps a Texture'),
            ('    Zemble::Texture* first = nullptr, *second = nullptr;\n', 'Holder::second keeps a Texture'),
            ('    Zemble::Texture* brace{nullptr};\n', 'Holder::brace keeps a Texture'),
            ('    struct Entry {\n        Zemble::Component* component;\n    };\n', 'Holder::Entry::component keeps a Component'),
        ]
        for body, message in rows:
            with self.subTest(body=body.strip()):
                code, out = run_check({'game/Holder.h': product_class(body, base=' : public Zemble::Behaviour')})
                self.assertEqual(code, 1, out)
                self.assertIn(message + ' by raw pointer', out)
                self.assertIn('game/Holder.h:', out)

    def test_handles_other_pointers_functions_and_locals_pass(self):
        body = ('    Zemble::Ref<Zemble::Texture> texture_;\n'
                '    std::vector<Zemble::Ref<Zemble::Component>> parts_;\n'
                '    int* counter = nullptr;\n'
                '    std::string* name_ = nullptr;\n'
                '    Zemble::Texture* Find(int id) const;\n'
                '    Zemble::Texture* Current() const { Zemble::Texture* local = nullptr; return local; }\n'
                '    std::function<void(Zemble::Texture*)> onLoaded;\n'
                '    using Pointer = Zemble::Texture*;\n'
                '    friend class Zemble::Texture;\n'
                '    // Zemble::Texture* inComment;\n'
                '    const char* text = "Zemble::Texture* inString;";\n')
        source = '#include "game/Holder.h"\nvoid Use() {\n    struct Local { int x; };\n    Zemble::Texture* t = nullptr;\n}\n'
        code, out = run_check({'game/Holder.h': product_class(body), 'game/Holder.cpp': source})
        self.assertEqual(code, 0, out)

    def test_the_engine_and_the_tests_are_not_walked(self):
        body = '    Zemble::Texture* texture_ = nullptr;\n'
        code, out = run_check({'platform/ui/Image.h': product_class(body), 'tests/game/Holder_test.cpp': product_class(body)})
        self.assertEqual(code, 0, out)

    def test_a_listed_exception_passes_and_an_unlisted_one_beside_it_fails(self):
        key = next(iter(check.HELD))
        path, member = [part.strip() for part in key.split(':', 1)]
        *outer, field = member.split('::')
        self.assertTrue(check.HELD[key].strip(), 'every exception says why')
        # The listed member in its file, with the nesting its name gives.
        body = f'    Zemble::Texture* {field} = nullptr;\n'
        for name in reversed(outer[1:]):
            body = f'    struct {name} {{\n' + body + '    };\n'
        listed = product_class(body, name=outer[0])
        code, out = run_check({path: listed})
        self.assertEqual(code, 0, out)
        extra = listed.replace(f'{field} = nullptr;', f'{field} = nullptr;\n    Zemble::Texture* another_ = nullptr;', 1)
        code, out = run_check({path: extra})
        self.assertEqual(code, 1, out)
        self.assertIn('::another_ keeps a Texture by raw pointer', out)

    def test_an_exception_whose_member_is_gone_fails(self):
        key = next(iter(check.HELD))
        path = key.split(':', 1)[0]
        code, out = run_check({path: product_class('    int nothing = 0;\n')})
        self.assertEqual(code, 1, out)
        self.assertIn(f'the exception "{key}" matches no member', out)

    def test_every_exception_says_why(self):
        for key, reason in check.HELD.items():
            with self.subTest(key=key):
                self.assertRegex(key, r'^[\w/.]+\.(h|cpp|inc): \w+(::\w+)+$')
                self.assertGreater(len(reason.split()), 3, key)


if __name__ == '__main__':
    unittest.main()
