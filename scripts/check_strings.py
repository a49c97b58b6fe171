#!/usr/bin/env python3
"""Checks that an edition's strings table holds every text key the app looks
up, so that no screen shows a raw key.

  check_strings.py <source root> <Localizable.strings> [<bundles folder>]

The keys are the string literals among the arguments of the look-ups
(ZuSignInSupport::text and ::alert, ZuVapraSettings::localizedString, the
bundle's localizedStringForKeyValueTable and NSLocalizedString), the last
literal of a setting's look-up with a key to fall back on (localizedOr, whose
first literals name the setting), and those assigned to a variable named
`key` (which a look-up then reads),
in the app's sources (src/, tests and the platform stand-ins left out). A
literal that is not a key (with a space or punctuation, or empty) is text
the code shows as it stands.

With a bundles folder, an edition's own keys are asked of its own bundles:
an edition folder names its storyboards in its description
(`ZuEdition::named<KemGorloRootTabBarController>("Gorlo", ...)`), and each bundle of the folder whose Info.plist
names that storyboard ("UIMainStoryboardFile") must hold, in each of its
tables, the keys that edition folder looks up. Every other key is asked of
the given table. Each missing key is printed with where it is looked up; the
exit status is 1 when any is missing.
"""

import pathlib
import plistlib
import re
import sys

LOOKUP = re.compile(
    r"\b(?:ZuSignInSupport::text|ZuSignInSupport::alert|localizedString|localizedStringForKeyValueTable|"
    r"NSLocalizedString)\(")
# A setting's text, else the key given last.
FALLBACK_LOOKUP = re.compile(r"\blocalizedOr\(")
# An assignment statement, not a declaration that builds some other key.
KEY_VARIABLE = re.compile(r"^\s*key\s*=\s*(\"[^\"]*\")", re.M)
LITERAL = re.compile(r"\"((?:[^\"\\]|\\.)*)\"")
KEY = re.compile(r"^[A-Za-z][A-Za-z0-9_.]*$")


def arguments(text, start):
    """The text between the opening parenthesis before `start` and its match."""
    depth = 1
    i = start
    while i < len(text) and depth:
        if text[i] == '"':
            i = text.index('"', i + 1) if '"' in text[i + 1:] else len(text)
            while text[i - 1] == "\\":
                i = text.index('"', i + 1)
        elif text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
        i += 1
    return text[start:i - 1]


def looked_up_keys(source_root):
    """{key: [file:line, ...]} of the keys the app's sources look up."""
    keys = {}
    src = pathlib.Path(source_root) / "src"
    for path in sorted(src.rglob("*.cpp")):
        relative = path.relative_to(source_root)
        if path.name.endswith("_test.cpp") or relative.parts[1] in ("platform", "testing"):
            continue
        text = path.read_text(encoding="utf-8")
        found = []
        for call in LOOKUP.finditer(text):
            for literal in LITERAL.finditer(arguments(text, call.end())):
                found.append((call.start(), literal.group(1)))
        for call in FALLBACK_LOOKUP.finditer(text):
            literals = LITERAL.findall(arguments(text, call.end()))
            if literals:
                found.append((call.start(), literals[-1]))
        for assignment in KEY_VARIABLE.finditer(text):
            found.append((assignment.start(), assignment.group(1)[1:-1]))
        for offset, key in found:
            if KEY.match(key):
                line = text.count("\n", 0, offset) + 1
                keys.setdefault(key, []).append(f"{relative}:{line}")
    return keys


STORYBOARD_NAME = re.compile(r'\bZuEdition::named<[^>]+>\(\s*"([^"]+)"')


def edition_tables(source_root, bundles_folder):
    """{edition folder: [tables]}: the strings tables of the bundles whose
    storyboard an edition folder's description names."""
    tables_by_storyboard = {}
    for info in sorted(pathlib.Path(bundles_folder).glob("*/Info.plist")):
        with open(info, "rb") as plist:
            storyboard = plistlib.load(plist).get("UIMainStoryboardFile")
        tables = sorted(info.parent.glob("*.lproj/Localizable.strings"))
        tables_by_storyboard.setdefault(storyboard, []).extend(tables)
    editions = {}
    for path in sorted((pathlib.Path(source_root) / "src" / "editions").rglob("*.cpp")):
        for name in STORYBOARD_NAME.findall(path.read_text(encoding="utf-8")):
            folder = str(path.parent.relative_to(source_root))
            editions.setdefault(folder, []).extend(tables_by_storyboard.get(name, []))
    return editions


def read_table(path):
    with open(path, "rb") as table:
        return plistlib.load(table)


def missing_keys(keys, table_path, table):
    return [(where[0], key, table_path) for key, where in keys.items() if key not in table]


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    keys = looked_up_keys(argv[1])
    editions = edition_tables(argv[1], argv[3]) if len(argv) == 4 else {}
    shared = dict(keys)
    missing = []
    for folder, tables in editions.items():
        own = {}
        for key, where in keys.items():
            inside = [place for place in where if str(pathlib.Path(place.split(":")[0]).parent) == folder]
            if inside:
                own[key] = inside
            if len(inside) == len(where):
                shared.pop(key, None)
        for table_path in tables:
            missing += missing_keys(own, table_path, read_table(table_path))
    missing += missing_keys(shared, argv[2], read_table(argv[2]))
    for where, key, table_path in sorted(missing, key=lambda m: (m[1], str(m[2]))):
        print(f"{where}: \"{key}\" is not in {table_path}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
