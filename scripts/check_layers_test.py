#!/usr/bin/env python3
"""The layering check on a small tree: the foundation, the test support,
the runtime with a header-only testing/ folder and the ui above them, in
that order."""

import pathlib
import sys
import tempfile
import unittest
from unittest import mock

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

FILES = {
    "src/platform/foundation/Bytes.h": "",
    "src/testing/ZuTestHome.h": '#include "platform/foundation/Bytes.h"\n',
    "src/runtime/ZuClass.h": '#include "platform/foundation/Bytes.h"\n',
    "src/runtime/testing/ZuRuntimeTest.h": '#include "runtime/ZuClass.h"\n#include "testing/ZuTestHome.h"\n',
    "src/runtime/ZuClass_test.cpp": '#include "runtime/testing/ZuRuntimeTest.h"\n',
    "src/ui/ZuView.h": '#include "runtime/ZuClass.h"\n',
    # Uses the test support only through the runtime's testing header.
    "src/ui/ZuView_test.cpp": '#include "ui/ZuView.h"\n#include "runtime/testing/ZuRuntimeTest.h"\n',
}

# name: (folder, deps, test deps)
LIBRARIES = {
    "zu_foundation": ("platform/foundation", "", ""),
    "zu_testing": ("testing", "zu_foundation,GTest::gtest", ""),
    "zu_runtime": ("runtime", "zu_foundation", "zu_testing"),
    "zu_ui": ("ui", "zu_runtime", "zu_testing"),
}


def faults(files=None, libraries=None):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for path, text in {**FILES, **(files or {})}.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        lines = [f"{name}|{root / 'src' / lib[0]}|{root / 'src'}|{lib[1]}|{lib[2]}"
                 for name, lib in {**LIBRARIES, **(libraries or {})}.items()]
        (root / "layers.txt").write_text("\n".join(lines) + "\n")
        return check_layers.layer_faults(check_layers.read_libraries(root / "layers.txt"), root)


class CheckLayersTest(unittest.TestCase):
    def test_the_tree_as_it_stands_passes(self):
        self.assertEqual(faults(), [])

    def test_faults(self):
        cases = [
            ("an upward include in a testing folder",
             {"src/runtime/testing/ZuRuntimeTest.h": FILES["src/runtime/testing/ZuRuntimeTest.h"] + '#include "ui/ZuView.h"\n'},
             {},
             ["src/runtime/testing/ZuRuntimeTest.h:3: includes ui/ZuView.h, but zu_runtime does not list zu_ui"]),
            ("a dependency on a later library written into the list",
             {"src/runtime/ZuClass.h": FILES["src/runtime/ZuClass.h"] + '#include "ui/ZuView.h"\n'},
             {"zu_runtime": ("runtime", "zu_foundation,zu_ui", "zu_testing")},
             ["zu_runtime lists zu_ui, which comes after it in the order of the folders (ZU_FOLDERS)",
              "a cycle of libraries: zu_runtime -> zu_ui -> zu_runtime"]),
            ("a test dependency on a later library written into the list",
             {"src/runtime/ZuClass_test.cpp": FILES["src/runtime/ZuClass_test.cpp"] + '#include "ui/ZuView.h"\n'},
             {"zu_runtime": ("runtime", "zu_foundation", "zu_testing,zu_ui")},
             ["zu_runtime lists zu_ui, which comes after it in the order of the folders (ZU_FOLDERS)"]),
            ("two libraries next to each other in the order that include each other",
             {"src/ui/ZuView.h": FILES["src/ui/ZuView.h"] + '#include "ui/widgets/ZuWidget.h"\n',
              "src/ui/widgets/ZuWidget.h": '#include "ui/ZuView.h"\n'},
             {"zu_ui": ("ui", "zu_runtime,zu_widgets", "zu_testing"), "zu_widgets": ("ui/widgets", "zu_ui", "")},
             ["zu_ui lists zu_widgets, which comes after it in the order of the folders (ZU_FOLDERS)",
              "a cycle of libraries: zu_ui -> zu_widgets -> zu_ui"]),
            ("an include of another library's internal header",
             {"src/runtime/internal/ZuSlots.h": "",
              "src/ui/ZuView.h": FILES["src/ui/ZuView.h"] + '#include "runtime/internal/ZuSlots.h"\n'}, {},
             ["src/ui/ZuView.h:2: includes runtime/internal/ZuSlots.h, an internal header of zu_runtime"]),
            ("a test fixture listed for a library's sources",
             {"src/ui/ZuView.h": FILES["src/ui/ZuView.h"] + '#include "testing/ZuTestHome.h"\n'},
             {"zu_ui": ("ui", "zu_runtime,zu_testing", "")},
             ["zu_ui lists the test fixture zu_testing for its sources"]),
            ("a listed dependency never included",
             {}, {"zu_ui": ("ui", "zu_runtime,zu_foundation", "zu_testing")},
             ["zu_ui lists zu_foundation for its sources, but they never include it"]),
            ("a listed test dependency never included",
             {}, {"zu_foundation": ("platform/foundation", "", "zu_testing")},
             ["zu_foundation lists zu_testing for its tests, but they never include it"]),
            ("an include of a library linked only through another",
             {"src/ui/ZuView.h": FILES["src/ui/ZuView.h"] + '#include "platform/foundation/Bytes.h"\n'}, {},
             ["src/ui/ZuView.h:2: includes platform/foundation/Bytes.h, but zu_ui does not list zu_foundation"]),
        ]
        for name, files, libraries, expected in cases:
            with self.subTest(name):
                self.assertEqual(faults(files, libraries), expected)

    def test_an_own_internal_header_and_a_later_fixture_pass(self):
        self.assertEqual(faults({"src/runtime/internal/ZuSlots.h": "",
                                 "src/runtime/ZuClass.h": FILES["src/runtime/ZuClass.h"] +
                                 '#include "runtime/internal/ZuSlots.h"\n',
                                 "src/platform/foundation/Bytes_test.cpp": '#include "testing/ZuTestHome.h"\n'},
                                {"zu_foundation": ("platform/foundation", "", "zu_testing")}), [])


class LocatorCallersTest(unittest.TestCase):
    def faults(self, files, allowed):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for path, text in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text)
            (root / "callers.txt").write_text("# listed\n" + "".join(f"{path}\n" for path in allowed))
            return check_layers.locator_faults(root, root / "callers.txt")

    def test_only_listed_sources_call_the_locator_and_the_list_only_shrinks(self):
        call = "auto root = ZuStatic::lokari();\n"
        files = {"src/app/Old.cpp": call, "src/app/Old_test.cpp": call, "src/app/root/testing/Fixture.h": call,
                 "src/editions/New.cpp": call, "src/app/Done.cpp": "auto root = services();\n"}
        self.assertEqual(self.faults(files, ["src/app/Old.cpp", "src/app/Done.cpp"]), [
            "src/editions/New.cpp: calls ZuStatic::lokari(), which new code does not: take the manager from the "
            "maker or the app's services",
            "src/app/Done.cpp: no longer calls ZuStatic::lokari(): remove it from callers.txt"])
        self.assertEqual(self.faults(files, ["src/app/Old.cpp", "src/editions/New.cpp"]), [])


if __name__ == "__main__":
    unittest.main()
