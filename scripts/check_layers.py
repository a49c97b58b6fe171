#!/usr/bin/env python3
"""Checks that the code keeps to the link graph, and that the environment
holds the process's only mutable static.

  check_layers.py <layers file written by CMake> <source root>

Each line of the layers file reads
"name|folder|include root|dep,dep|testdep,testdep". A library's list of
dependencies is exactly the libraries its sources include, and its tests
include only what it and its test dependencies list, each of which they
include. A header-only testing/ folder of a library is read with its tests;
whoever includes one of its headers uses what that header includes. Since
every library sees all of src/ on its include path, an include of a library
that is not listed would otherwise go unnoticed.

Every library stands on a floor of FLOORS, and none lists one of a higher
floor, in its dependencies or its tests', unless UPWARD_LINKS names that link;
the tests of any library may list a whole-app fixture (WHOLE_APP_FIXTURES).
"""

import pathlib
import re
import sys

# Lowest first. A library may list those of its own floor and below.
FLOORS = [
    ("platform", ["zu_foundation", "zu_uikit", "zu_corelocation", "zu_social", "zu_sociallogin", "zu_mapservice",
                  "zu_eventkit", "zu_coretelephony", "zu_media", "zu_testing"]),
    ("runtime", ["zu_runtime", "zu_runtime_testing"]),
    # The development server answers the requests the api defines, and their tests talk to it.
    ("api", ["zu_api_data", "zu_api_requests", "zu_devserver"]),
    ("settings", ["zu_settings"]),
    ("library", ["zu_geo", "zu_library", "zu_library_testing"]),
    # The viewer style sits with the ui, below the app's process-wide state that holds it.
    ("ui", ["zu_ui", "zu_documents_components"]),
    ("stores", ["zu_app", "zu_content", "zu_content_testing", "zu_records", "zu_documents", "zu_files",
                "zu_conversations", "zu_conversations_events", "zu_content_loading",
                "zu_organisations_model", "zu_maps"]),
    ("screens", ["zu_app_signin", "zu_app_onboarding", "zu_app_content", "zu_documents_media", "zu_documents_screen",
                 "zu_documents_viewer", "zu_documents_lists", "zu_organisations", "zu_records_list", "zu_maps_narrowcasts",
                 "zu_organisations_news", "zu_maps_overview", "zu_organisations_home",
                 "zu_organisations_onboarding", "zu_files_screens",
                 "zu_documents_route"]),
    # The menus open the screens below them.
    ("navigation", ["zu_navigation"]),
    ("app top", ["zu_app_root", "zu_app_root_testing", "zu-app"]),
]

# Links that go up a floor today. Each must still be listed; remove it once it goes.
UPWARD_LINKS = set()

# The whole-app test fixtures: the tests of a screen on any floor run it
# inside the assembled app through them; no library's own sources may.
WHOLE_APP_FIXTURES = {"zu_app_root_testing"}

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

    floor_of = {name: (number, floor) for number, (floor, names) in enumerate(FLOORS) for name in names}
    faults = []
    for name, lib in sorted(libraries.items()):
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
                    if target != name and target not in listed:
                        where = source.relative_to(root)
                        faults.append(f"{where}:{number}: includes {path}, but {name} does not list {target}")
            seen = set()
            in_use = set().union(*(used(source, seen) for source in files))
            for dep in sorted(needed - in_use):
                faults.append(f"{name} lists {dep} for its {kind}, but they never include it")

        if name not in floor_of:
            faults.append(f"{name} stands on no floor: add it to FLOORS in {pathlib.Path(__file__).name}")
            continue
        for dep in sorted(deps | (test_deps - WHOLE_APP_FIXTURES)):
            if dep in floor_of and floor_of[dep][0] > floor_of[name][0] and (name, dep) not in UPWARD_LINKS:
                faults.append(f"{name} on the {floor_of[name][1]} floor lists {dep} of the higher "
                              f"{floor_of[dep][1]} floor")

    for name, dep in sorted(UPWARD_LINKS):
        if name in libraries and dep not in libraries[name]["deps"] + libraries[name]["test_deps"]:
            faults.append(f"{name} no longer lists {dep}: remove the link from UPWARD_LINKS")
    return faults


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


def main():
    layers_file, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]).resolve()
    faults = layer_faults(read_libraries(layers_file), root) + static_faults(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
