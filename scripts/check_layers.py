#!/usr/bin/env python3
"""Checks that the code keeps to the link graph, and that the environment
holds the process's only mutable static.

  check_layers.py <layers file written by CMake> <source root>

Every library's sources may include headers of its own folder and of the
libraries it links, directly or through them; its tests may also include
those of their test libraries. Since every library sees all of src/ on its
include path, a header-only include of a library that is not linked would
otherwise go unnoticed. Each line of the layers file reads
"name|folder|include root|dep,dep|testdep,testdep".
"""

import pathlib
import re
import sys

# Statics that cannot live in the environment: libcurl's one global
# initialisation, and the archive readers that classes register while the
# program starts, before any environment exists.
ALLOWED_STATICS = {
    "src/platform/foundation/ZuEnvironment.cpp",
    "src/platform/foundation/ZuCurlHttpClient.cpp",
    "src/platform/foundation/NSKeyedUnarchiver.cpp",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A local static variable: "static" and no parenthesis before its end.
LOCAL_STATIC = re.compile(r"^\s+static\s+(?!const\b|constexpr\b|inline\b)[^()]*[;={]\s*$")
# A variable at namespace scope that is not a constant.
NAMESPACE_VARIABLE = re.compile(
    r"^(?!const\b|constexpr\b|using\b|typedef\b|return\b|class\b|struct\b|namespace\b|template\b|extern\b"
    r"|enum\b|friend\b|static_assert\b|static\s+const\b|static\s+constexpr\b)"
    r"[A-Za-z_][\w:<>,*& ]*\s+[A-Za-z_]\w*(\s*=[^;]*|\s*\{[^}]*\})?;\s*$")


def main():
    layers_file, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]).resolve()
    libraries = {}
    for line in layers_file.read_text().splitlines():
        if not line.strip():
            continue
        name, folder, include_root, deps, test_deps = line.split("|")
        libraries[name] = {
            "folder": pathlib.Path(folder),
            "prefix": pathlib.Path(folder).relative_to(include_root).as_posix(),
            "deps": [d for d in deps.split(",") if d],
            "test_deps": [d for d in test_deps.split(",") if d],
        }

    def closure(names):
        seen, todo = set(), list(names)
        while todo:
            name = todo.pop()
            if name in libraries and name not in seen:
                seen.add(name)
                todo.extend(libraries[name]["deps"])
        return seen

    # The library whose folder an include path names: the longest prefix.
    prefixes = sorted(((lib["prefix"], name) for name, lib in libraries.items()), key=lambda p: -len(p[0]))

    def owner(path):
        for prefix, name in prefixes:
            if path.startswith(prefix + "/"):
                return name
        return None

    faults = []
    for name, lib in sorted(libraries.items()):
        allowed = closure([name])
        allowed_in_tests = allowed | closure(lib["test_deps"])
        for source in sorted(lib["folder"].glob("*.[ch]*")) + sorted(lib["folder"].glob("internal/*.[ch]*")):
            is_test = source.name.endswith("_test.cpp")
            for number, text in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(text)
                if not match:
                    continue
                target = owner(match.group(1))
                if target and target not in (allowed_in_tests if is_test else allowed):
                    where = source.relative_to(root)
                    faults.append(f"{where}:{number}: includes {match.group(1)}, but {name} does not link {target}")

    for source in sorted(root.glob("src/**/*.cpp")) + sorted(root.glob("tools/**/*.cpp")):
        where = source.relative_to(root).as_posix()
        if where in ALLOWED_STATICS or source.name.endswith("_test.cpp"):
            continue
        for number, text in enumerate(source.read_text(errors="replace").splitlines(), 1):
            if LOCAL_STATIC.match(text) or NAMESPACE_VARIABLE.match(text):
                faults.append(f"{where}:{number}: a process-wide static outside the environment: {text.strip()}")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
