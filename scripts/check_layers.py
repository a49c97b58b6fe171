#!/usr/bin/env python3
"""Checks that the code keeps to the link graph, that the environment
holds the process's only mutable static, and that the composition root's
locator gains no caller.

  check_layers.py <layers file written by CMake> <source root>

Each line of the layers file reads
"name|folder|include root|dep,dep|testdep,testdep", in the order CMake adds
the folders (ZU_FOLDERS in the top CMakeLists.txt): that order is the one
total order of the libraries. A library's list of dependencies is exactly the
libraries its sources include, and its tests include only what it and its
test dependencies list, each of which they include. A header-only testing/
folder of a library is read with its tests; whoever includes one of its
headers uses what that header includes. Since every library sees all of src/
on its include path, an include of a library that is not listed would
otherwise go unnoticed.

A library and its tests list only libraries earlier in the order, so no two
libraries can depend on each other; the tests of any library may also list a
test fixture (is_fixture) wherever it stands. No library includes the
internal/ headers of another.
"""

import pathlib
import re
import sys

# Besides the test support libraries (named *_testing), among them the whole
# app in which the tests of a screen run it: the fixtures that the tests of
# any library may list, whatever their place in the order. Only tests and
# other fixtures list them.
TEST_SERVERS = {"zu_devserver"}


def is_fixture(name):
    return name.endswith("_testing") or name in TEST_SERVERS


# Statics that cannot live in the environment: libcurl's one global
# initialisation, the archive readers that classes register while the
# program starts, before any environment exists, and the lock around libc's
# process-wide time zone.
ALLOWED_STATICS = {
    "src/platform/foundation/ZuEnvironment.cpp",
    "src/platform/foundation/ZuCurlHttpClient.cpp",
    "src/platform/foundation/NSKeyedUnarchiver.cpp",
    "src/runtime/ZuLocalTime.cpp",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A local static variable: "static" and no parenthesis before its end.
LOCAL_STATIC = re.compile(r"^\s+static\s+(?!const\b|constexpr\b|inline\b)[^()]*[;={]\s*$")
# A variable at namespace scope that is not a constant.
NAMESPACE_VARIABLE = re.compile(
    r"^(?!const\b|constexpr\b|using\b|typedef\b|return\b|class\b|struct\b|namespace\b|template\b|extern\b"
    r"|enum\b|friend\b|static_assert\b|static\s+const\b|static\s+constexpr\b)"
    r"[A-Za-z_][\w:<>,*& ]*\s+[A-Za-z_]\w*(\s*=[^;]*|\s*\{[^}]*\})?;\s*$")


def read_libraries(layers_file):
    libraries = {}
    for line in layers_file.read_text().splitlines():
        if not line.strip():
            continue
        name, folder, include_root, deps, test_deps = line.split("|")
        libraries[name] = {
            "folder": pathlib.Path(folder),
            "include_root": pathlib.Path(include_root),
            "prefix": pathlib.Path(folder).relative_to(include_root).as_posix(),
            "deps": [d for d in deps.split(",") if d],
            "test_deps": [d for d in test_deps.split(",") if d],
        }
    # Outside packages (PkgConfig::..., GTest::...) are not layered.
    for lib in libraries.values():
        lib["deps"] = [d for d in lib["deps"] if d in libraries]
        lib["test_deps"] = [d for d in lib["test_deps"] if d in libraries and d not in lib["deps"]]
    return libraries


def layer_faults(libraries, root):
    # The library whose folder an include path names: the longest prefix.
    prefixes = sorted(((lib["prefix"], name) for name, lib in libraries.items()), key=lambda p: -len(p[0]))
    library_folders = {lib["folder"] for lib in libraries.values()}

    def owner(path):
        for prefix, name in prefixes:
            if path.startswith(prefix + "/"):
                return name
        return None

    def header_only_testing(lib):
        testing = lib["folder"] / "testing"
        return testing if testing.is_dir() and testing not in library_folders else None

    includes_of = {}

    def includes(source):
        """(line, include path, library) for each include of a library."""
        if source not in includes_of:
            found = []
            for number, text in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(text)
                target = match and owner(match.group(1))
                if target:
                    found.append((number, match.group(1), target))
            includes_of[source] = found
        return includes_of[source]

    def used(source, seen):
        """The libraries a file includes, and those that the testing headers it includes do."""
        names = set()
        for _, path, target in includes(source):
            names.add(target)
            header = libraries[target]["include_root"] / path
            if header.parent == header_only_testing(libraries[target]) and header not in seen:
                seen.add(header)
                names |= used(header, seen)
        return names

    position = {name: number for number, name in enumerate(libraries)}
    faults = []
    for name, lib in libraries.items():
        folder = lib["folder"]
        sources = sorted(folder.glob("*.[ch]*")) + sorted(folder.glob("internal/*.[ch]*"))
        tests = [source for source in sources if source.name.endswith("_test.cpp")]
        testing = header_only_testing(lib)
        tests += sorted(testing.glob("*.[ch]*")) if testing else []
        sources = [source for source in sources if source not in tests]
        deps, test_deps = set(lib["deps"]), set(lib["test_deps"])

        # The sources include only their list and all of it; the tests add only theirs, and all of it.
        for kind, files, listed, needed in (("sources", sources, deps, deps),
                                            ("tests", tests, deps | test_deps, test_deps)):
            for source in files:
                for number, path, target in includes(source):
                    where = source.relative_to(root)
                    if target != name and target not in listed:
                        faults.append(f"{where}:{number}: includes {path}, but {name} does not list {target}")
                    if target != name and "internal" in pathlib.PurePosixPath(path).parts:
                        faults.append(f"{where}:{number}: includes {path}, an internal header of {target}")
            seen = set()
            in_use = set().union(*(used(source, seen) for source in files))
            for dep in sorted(needed - in_use):
                faults.append(f"{name} lists {dep} for its {kind}, but they never include it")

        for dep in sorted(deps | test_deps):
            if is_fixture(dep):
                if dep in deps and not is_fixture(name):
                    faults.append(f"{name} lists the test fixture {dep} for its sources")
            elif position[dep] > position[name]:
                faults.append(f"{name} lists {dep}, which comes after it in the order of the folders (ZU_FOLDERS)")

    faults += [f"a cycle of libraries: {' -> '.join(cycle)}" for cycle in cycles(libraries)]
    return faults


def cycles(libraries):
    """One cycle through each group of libraries that depend on each other, from its first library in the order."""
    order = list(libraries)

    def reach(start):
        """The shortest path of dependencies from start to each library it reaches."""
        paths, frontier = {start: [start]}, [start]
        while frontier:
            following = []
            for name in frontier:
                for dep in libraries[name]["deps"]:
                    if dep not in paths:
                        paths[dep] = paths[name] + [dep]
                        following.append(dep)
            frontier = following
        return paths

    reached = {name: reach(name) for name in order}
    found, placed = [], set()
    for name in order:
        group = [other for other in order if name in reached[other] and other in reached[name]]
        if name in placed or (len(group) == 1 and name not in libraries[name]["deps"]):
            continue
        placed.update(group)
        back = min((dep for dep in libraries if name in libraries[dep]["deps"] and dep in reached[name]),
                   key=lambda dep: len(reached[name][dep]))
        found.append(reached[name][back] + [name])
    return found


def static_faults(root):
    faults = []
    for source in sorted(root.glob("src/**/*.cpp")) + sorted(root.glob("tools/**/*.cpp")):
        where = source.relative_to(root).as_posix()
        if where in ALLOWED_STATICS or source.name.endswith("_test.cpp"):
            continue
        for number, text in enumerate(source.read_text(errors="replace").splitlines(), 1):
            if LOCAL_STATIC.match(text) or NAMESPACE_VARIABLE.match(text):
                faults.append(f"{where}:{number}: a process-wide static outside the environment: {text.strip()}")
    return faults


LOCATOR_CALL = re.compile(r"\bZuStatic::lokari\(\)")
# The sources still allowed to reach the managers through the locator, one
# path a line. New code takes what it needs from its maker or from the app's
# services; a source that stops calling the locator leaves the list, so the
# list only shrinks.
LOCATOR_CALLERS = pathlib.Path(__file__).with_name("locator-callers.txt")


def locator_faults(root, callers_file=LOCATOR_CALLERS):
    allowed = {line.strip() for line in callers_file.read_text().splitlines()
               if line.strip() and not line.startswith("#")}
    calling = set()
    for source in sorted(root.glob("src/**/*.[ch]*")):
        where = source.relative_to(root).as_posix()
        if source.name.endswith("_test.cpp") or "/testing/" in where:
            continue
        if LOCATOR_CALL.search(source.read_text(errors="replace")):
            calling.add(where)
    faults = [f"{where}: calls ZuStatic::lokari(), which new code does not: take the manager from the maker "
              f"or the app's services" for where in sorted(calling - allowed)]
    faults += [f"{where}: no longer calls ZuStatic::lokari(): remove it from {callers_file.name}"
               for where in sorted(allowed - calling)]
    return faults


def main():
    layers_file, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]).resolve()
    faults = layer_faults(read_libraries(layers_file), root) + static_faults(root) + locator_faults(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
