#!/usr/bin/env python3
"""The strings check on a small tree: which literals count as looked-up
keys, and a key missing from the table is reported where it is used."""

import pathlib
import plistlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_strings  # noqa: E402

SOURCES = {
    "src/app/signin/ZuLogin.cpp": (
        'void f() {\n'
        '  label->setText(ZuSignInSupport::text("LoginButton"));\n'
        '  ZuSignInSupport::alert("", success ? "NewPasswordSent" : "NewPasswordSendFailed");\n'
        '  std::string key;\n'
        '  key = "SettingsPasswordStrong";\n'
        '  std::string cache = "NotAKeyButACacheName_";\n'
        '  show(ZuVapraSettings::localizedString(name.value_or("Chat")));\n'
        '  return localizedOr({"DocumentSettings", "Archiving", "ArchiveSuccessTitle"}, "Success");\n'
        '  ZuSupportFunctions::showAlertWithTitleAndText("", "A sentence, not a key.");\n'
        '}\n'),
    "src/app/signin/ZuLogin_test.cpp": 'ZuSignInSupport::text("OnlyInATest");\n',
    "src/platform/foundation/NSBundle.cpp": 'localizedStringForKeyValueTable("PlatformOwn", "", {});\n',
}


class CheckStringsTest(unittest.TestCase):
    def check(self, table):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for path, text in SOURCES.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text)
            keys = check_strings.looked_up_keys(root)
            (root / "Localizable.strings").write_bytes(plistlib.dumps(table))
            return keys, check_strings.main(["check_strings.py", str(root), str(root / "Localizable.strings")])

    def test_the_keys_are_the_literals_of_look_ups_in_the_apps_sources(self):
        keys, _ = self.check({})
        # A setting's path is no key; the key it falls back on is.
        self.assertEqual(sorted(keys), ["Chat", "LoginButton", "NewPasswordSendFailed", "NewPasswordSent",
                                        "SettingsPasswordStrong", "Success"])
        self.assertEqual(keys["SettingsPasswordStrong"], ["src/app/signin/ZuLogin.cpp:5"])

    def test_a_key_missing_from_the_table_fails(self):
        full = {key: key for key in ["Chat", "LoginButton", "NewPasswordSendFailed", "NewPasswordSent",
                                     "SettingsPasswordStrong", "Success"]}
        self.assertEqual(self.check(full)[1], 0)
        for missing in ("NewPasswordSent", "Success"):
            with self.subTest(missing=missing):
                table = dict(full)
                del table[missing]
                self.assertEqual(self.check(table)[1], 1)


class EditionTablesTest(unittest.TestCase):
    """An edition's own keys are asked of its own bundle's tables, not of the
    demo edition's."""

    def check(self, gorlo_table, demo_table):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            files = {
                "src/editions/gorlo/ZuGorloEdition.cpp": 'return ZuEdition::named<KemGorloMenu>("Gorlo", "KemGorloMenu");\n',
                "src/editions/gorlo/KemGorloMenu.cpp": 'ZuVapraSettings::localizedString("GorloOnly");\n',
                "src/navigation/ZuSettings.cpp": 'ZuVapraSettings::localizedString("Shared");\n',
            }
            for path, text in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text)
            bundles = root / "bundles"
            for name, storyboard, table in (("bundle-gorlo", "Gorlo", gorlo_table), ("bundle", "Main", demo_table)):
                (bundles / name / "en.lproj").mkdir(parents=True)
                (bundles / name / "Info.plist").write_bytes(plistlib.dumps({"UIMainStoryboardFile": storyboard}))
                (bundles / name / "en.lproj" / "Localizable.strings").write_bytes(plistlib.dumps(table))
            demo = bundles / "bundle" / "en.lproj" / "Localizable.strings"
            return check_strings.main(["check_strings.py", str(root), str(demo), str(bundles)])

    def test_an_editions_key_is_asked_of_its_own_bundle(self):
        self.assertEqual(self.check({"GorloOnly": "x"}, {"Shared": "x"}), 0)
        self.assertEqual(self.check({}, {"Shared": "x", "GorloOnly": "x"}), 1)
        self.assertEqual(self.check({"GorloOnly": "x"}, {}), 1)


if __name__ == "__main__":
    unittest.main()
