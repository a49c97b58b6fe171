#!/usr/bin/env python3
"""Checks that an edition's strings table holds every text key the app looks
up, so that no screen shows a raw key.

  check_strings.py <source root> <Localizable.strings>

The keys are the string literals among the arguments of the look-ups
(ZuSignInSupport::text and ::alert, ZuVapraSettings::localizedString, the
bundle's localizedStringForKeyValueTable and NSLocalizedString), the last
literal of a setting's look-up with a key to fall back on (localizedOr, whose
first literals name the setting), and those assigned to a variable named
`key` (which a look-up then reads),
in the app's sources (src/, tests and the platform stand-ins left out). A
literal that is not a key (with a space or punctuation, or empty) is text
the code shows as it stands. Each missing key is printed with where it is
looked up; the exit status is 1 when any is missing.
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


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(argv[2], "rb") as table:
        strings = plistlib.load(table)
    missing = {key: where for key, where in looked_up_keys(argv[1]).items() if key not in strings}
    for key, where in sorted(missing.items()):
        print(f"{where[0]}: \"{key}\" is not in {argv[2]}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
