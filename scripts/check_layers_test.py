#!/usr/bin/env python3
"""The layering check on a small tree: the foundation, the runtime with a
header-only testing/ folder, the test support and the ui above them."""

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
            ("an upward dependency written into the list",
             {"src/runtime/ZuClass.h": FILES["src/runtime/ZuClass.h"] + '#include "ui/ZuView.h"\n'},
             {"zu_runtime": ("runtime", "zu_foundation,zu_ui", "zu_testing")},
             ["zu_runtime on the runtime floor lists zu_ui of the higher ui floor"]),
            ("an upward test dependency written into the list",
             {"src/runtime/ZuClass_test.cpp": FILES["src/runtime/ZuClass_test.cpp"] + '#include "ui/ZuView.h"\n'},
             {"zu_runtime": ("runtime", "zu_foundation", "zu_testing,zu_ui")},
             ["zu_runtime on the runtime floor lists zu_ui of the higher ui floor"]),
            ("a listed dependency never included",
             {}, {"zu_ui": ("ui", "zu_runtime,zu_foundation", "zu_testing")},
             ["zu_ui lists zu_foundation for its sources, but they never include it"]),
            ("a listed test dependency never included",
             {}, {"zu_foundation": ("platform/foundation", "", "zu_testing")},
             ["zu_foundation lists zu_testing for its tests, but they never include it"]),
            ("an include of a library linked only through another",
             {"src/ui/ZuView.h": FILES["src/ui/ZuView.h"] + '#include "platform/foundation/Bytes.h"\n'}, {},
             ["src/ui/ZuView.h:2: includes platform/foundation/Bytes.h, but zu_ui does not list zu_foundation"]),
            ("a library on no floor",
             {"src/widgets/ZuWidget.h": '#include "ui/ZuView.h"\n'}, {"zu_widgets": ("widgets", "zu_ui", "")},
             ["zu_widgets stands on no floor: add it to FLOORS in check_layers.py"]),
        ]
        for name, files, libraries, expected in cases:
            with self.subTest(name):
                self.assertEqual(faults(files, libraries), expected)

    def test_upward_links_named_as_exceptions(self):
        upward = ({"src/runtime/ZuClass.h": FILES["src/runtime/ZuClass.h"] + '#include "ui/ZuView.h"\n'},
                  {"zu_runtime": ("runtime", "zu_foundation,zu_ui", "zu_testing")})
        with mock.patch.object(check_layers, "UPWARD_LINKS", {("zu_runtime", "zu_ui")}):
            self.assertEqual(faults(*upward), [])
            self.assertEqual(faults(), ["zu_runtime no longer lists zu_ui: remove the link from UPWARD_LINKS"])

    def test_a_whole_app_fixture_serves_tests_of_any_floor_only(self):
        with mock.patch.object(check_layers, "WHOLE_APP_FIXTURES", {"zu_ui"}):
            self.assertEqual(faults({"src/runtime/ZuClass_test.cpp": FILES["src/runtime/ZuClass_test.cpp"] +
                                     '#include "ui/ZuView.h"\n'},
                                    {"zu_runtime": ("runtime", "zu_foundation", "zu_testing,zu_ui")}), [])
            self.assertEqual(faults({"src/runtime/ZuClass.h": FILES["src/runtime/ZuClass.h"] +
                                     '#include "ui/ZuView.h"\n'},
                                    {"zu_runtime": ("runtime", "zu_foundation,zu_ui", "zu_testing")}),
                             ["zu_runtime on the runtime floor lists zu_ui of the higher ui floor"])


if __name__ == "__main__":
    unittest.main()
