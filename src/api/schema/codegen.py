#!/usr/bin/env python3
"""Generates the typed views of the server protocol from the schema files.

Schema format. Lines starting with '#' are comments; comment lines right
above a block describe it and are copied into the generated header. A block
starts at column 0 with its kind and name; its fields follow, indented, one
per line, as a wire name and a type word:

    # One document.
    record DocumentGenericDocumentClass
      DocumentCode   text
      Topics         list DocumentGenericDocumentTopicClassList

Type words: text, int32, int64, double, boolean, date-time, date, binary,
'class <Record>' (one nested record) and 'list <Record>List' (a nested list
of records). The same wire name may have different types in different
blocks. Fields are listed in the ASCII order of their wire names, which is
also the order of the generated accessors.

Block kinds: 'record' (a server record type and its list twin). Operation
blocks of the server interfaces take the same field lines.

Usage:
    codegen.py records --out DIR [--list] SCHEMA...
        Writes DIR/api/data/<Record>.h per record and the accessors of all
        records into DIR/api/data/records.cpp; files whose text is unchanged
        are left alone. With --list, prints the paths it would write, one a line.
    codegen.py check --expect FILE SCHEMA...
        Compares the records and their field counts with FILE, whose lines
        read '<Record> <field count>'. Exits 1 on any difference.
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass, field
from typing import Dict, List, Optional

BLOCK_KINDS = ("record",)

# Per value type word: the C++ getter result, the setter parameter and the
# name part of the functions in api/data/ZuFieldValue.h that read and write
# its wire text (getInt32, setInt32, ...).
OPTIONAL_DATE = "std::optional<std::chrono::system_clock::time_point>"
VALUE_TYPES = {
    "text": ("std::string", "const std::optional<std::string>& value", "Text"),
    "int32": ("std::int32_t", "std::int32_t value", "Int32"),
    "int64": ("std::int64_t", "std::int64_t value", "Int64"),
    "double": ("double", "double value", "Double"),
    "boolean": ("bool", "bool value", "Boolean"),
    "date-time": (OPTIONAL_DATE, f"{OPTIONAL_DATE} value", "DateTime"),
    "date": (OPTIONAL_DATE, f"{OPTIONAL_DATE} value", "Date"),
    "binary": ("std::optional<Bytes>", "const std::optional<Bytes>& value", "Binary"),
}
NESTED_TYPES = ("class", "list")

# Standard headers each value type needs in a generated header.
VALUE_TYPE_HEADERS = {
    "text": ["<optional>", "<string>"],
    "int32": ["<cstdint>"],
    "int64": ["<cstdint>"],
    "date-time": ["<chrono>", "<optional>"],
    "date": ["<chrono>", "<optional>"],
    "binary": ["<optional>", '"platform/foundation/Bytes.h"'],
}


class SchemaError(Exception):
    pass


@dataclass
class Field:
    wire_name: str
    type_word: str               # a value type word, 'class' or 'list'
    target: Optional[str] = None  # the record viewed by a 'class' or 'list' field
    line: str = ""

    @property
    def is_value(self) -> bool:
        return self.type_word in VALUE_TYPES

    @property
    def view_type(self) -> str:
        """The C++ view a nested getter returns."""
        return self.target + ("List" if self.type_word == "list" else "")

    def describe(self) -> str:
        return f"{self.type_word} {self.view_type}" if self.target else self.type_word


@dataclass
class Block:
    kind: str
    name: str
    schema: str                  # path of the schema file, as given
    doc: List[str] = field(default_factory=list)
    fields: List[Field] = field(default_factory=list)
    line: str = ""


IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def parse_field(text: str, where: str) -> Field:
    parts = text.split()
    if not IDENTIFIER.fullmatch(parts[0]):
        raise SchemaError(f"{where}: '{parts[0]}' is no name that C++ can carry")
    if len(parts) == 2 and parts[1] in VALUE_TYPES:
        return Field(parts[0], parts[1], line=where)
    if len(parts) == 3 and parts[1] in NESTED_TYPES:
        target = parts[2]
        if parts[1] == "list":
            if not target.endswith("List"):
                raise SchemaError(f"{where}: a list type names a list twin (<Record>List)")
            target = target[: -len("List")]
        return Field(parts[0], parts[1], target, where)
    raise SchemaError(f"{where}: expected '<WireName> <type word>', got '{text}'")


def parse_schema(path: str) -> List[Block]:
    blocks: List[Block] = []
    doc: List[str] = []
    current: Optional[Block] = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{path}:{number}"
            line = raw.rstrip("\n")
            stripped = line.strip()
            if not stripped:
                doc = []
                continue
            if stripped.startswith("#"):
                doc.append(stripped[1:].strip())
                continue
            if not line[0].isspace():
                parts = stripped.split()
                if len(parts) != 2 or parts[0] not in BLOCK_KINDS or not IDENTIFIER.fullmatch(parts[1]):
                    raise SchemaError(f"{where}: expected '<kind> <Name>' with kind one of {BLOCK_KINDS}")
                current = Block(parts[0], parts[1], path, doc, line=where)
                blocks.append(current)
            elif current is None:
                raise SchemaError(f"{where}: field outside a block")
            else:
                current.fields.append(parse_field(stripped, where))
            doc = []
    return blocks


def load(paths: List[str]) -> Dict[str, Block]:
    """Parses every schema file and checks the blocks against each other."""
    records: Dict[str, Block] = {}
    for path in paths:
        for block in parse_schema(path):
            if block.name in records:
                raise SchemaError(f"{block.line}: {block.name} is declared twice")
            records[block.name] = block
    for block in records.values():
        if not block.fields:
            raise SchemaError(f"{block.line}: {block.name} has no fields")
        for previous, f in zip(block.fields, block.fields[1:]):
            if f.wire_name <= previous.wire_name:
                raise SchemaError(f"{f.line}: {f.wire_name} is a duplicate or out of ASCII order")
        for f in block.fields:
            if f.target is not None and f.target not in records:
                raise SchemaError(f"{f.line}: unknown record {f.target}")
    check_acyclic(records)
    return records


def check_acyclic(records: Dict[str, Block]) -> None:
    """Headers include the headers of their nested records, so records may
    nest themselves but not each other in a ring."""
    state: Dict[str, str] = {}

    def visit(name: str, path: List[str]) -> None:
        if state.get(name) == "done":
            return
        if state.get(name) == "open":
            ring = path[path.index(name):] + [name]
            raise SchemaError("records nest each other in a ring: " + " -> ".join(ring))
        state[name] = "open"
        for f in records[name].fields:
            if f.target is not None and f.target != name:
                visit(f.target, path + [name])
        state[name] = "done"

    for name in records:
        visit(name, [])


# --- C++ output -------------------------------------------------------------

GENERATED_NOTE = "// Generated by src/api/schema/codegen.py from {schema}; do not edit."


def schema_label(path: str) -> str:
    """The schema path from src/ on, so generated text does not depend on
    where the tree is checked out."""
    normalized = path.replace(os.sep, "/")
    index = normalized.rfind("src/")
    return normalized[index:] if index >= 0 else os.path.basename(normalized)


def record_header(block: Block) -> str:
    name = block.name
    includes = {'"api/data/ZuTypedListWrapper.h"', '"runtime/ZuClassWrapper.h"'}
    for f in block.fields:
        if f.is_value:
            includes.update(VALUE_TYPE_HEADERS.get(f.type_word, []))
        elif f.target != name:
            includes.add(f'"api/data/{f.target}.h"')
    system = sorted(i for i in includes if i.startswith("<"))
    local = sorted(i for i in includes if i.startswith('"'))

    out = [GENERATED_NOTE.format(schema=schema_label(block.schema)), "#pragma once", ""]
    out += [f"#include {i}" for i in system] + [""] + [f"#include {i}" for i in local] + [""]
    out += [f"class {name}List;", ""]
    out += [f"// {line}".rstrip() for line in block.doc]
    out += [
        "//",
        "// A view over one record class. Per value field F: isNullF() tests the",
        "// attribute F for null, resetF() makes it null, F() reads its text as the",
        "// field's type (throws \"ElementIsNull\" when null) and setF(v) writes it,",
        "// as api/data/ZuFieldValue.h converts; each appends F as a null attribute",
        "// when the class lacks it. A nested getter views the child class or list",
        "// F, appending it empty when absent.",
        f"class {name} : public ZuClassWrapper {{",
        " public:",
        "  using ZuClassWrapper::ZuClassWrapper;",
    ]
    for f in block.fields:
        out.append("")
        out.append(f"  // {f.wire_name}: {f.describe()}")
        if f.is_value:
            result, parameter, _ = VALUE_TYPES[f.type_word]
            out += [
                f"  bool isNull{f.wire_name}() const;",
                f"  void reset{f.wire_name}() const;",
                f"  {result} {f.wire_name}() const;",
                f"  void set{f.wire_name}({parameter}) const;",
            ]
        else:
            out.append(f"  {f.view_type} {f.wire_name}() const;")
    out += [
        "};",
        "",
        f"// The list twin of {name}: append() and range-for yield {name} views.",
        f"class {name}List : public ZuTypedListWrapper<{name}> {{",
        " public:",
        "  using ZuTypedListWrapper::ZuTypedListWrapper;",
        "};",
        "",
    ]
    return "\n".join(out)


def record_source(blocks: List[Block]) -> str:
    """One source for every record: parsing the headers is most of the cost
    of compiling the accessors, so it is done once."""
    out = ["// Generated by src/api/schema/codegen.py from the schema files; do not edit.", ""]
    out += [f'#include "api/data/{b.name}.h"' for b in sorted(blocks, key=lambda b: b.name)]
    out.append('#include "api/data/ZuFieldValue.h"')
    schema = None
    for block in blocks:
        if block.schema != schema:
            schema = block.schema
            out += ["", f"// --- {schema_label(schema)}"]
        out += ["", f"// {block.name}"]
        for f in block.fields:
            out.append("")
            out += accessor_definitions(block.name, f)
    out.append("")
    return "\n".join(out)


def accessor_definitions(owner: str, f: Field) -> List[str]:
    """The accessors of one field, each one call into ZuFieldValue."""
    w = f.wire_name
    if not f.is_value:
        element = "class_" if f.type_word == "class" else "list"
        return [f'{f.view_type} {owner}::{w}() const {{ return {f.view_type}({element}("{w}")); }}']
    result, parameter, part = VALUE_TYPES[f.type_word]
    return [
        f'bool {owner}::isNull{w}() const {{ return ZuFieldValue::isNull(*this, "{w}"); }}',
        f'void {owner}::reset{w}() const {{ ZuFieldValue::reset(*this, "{w}"); }}',
        f'{result} {owner}::{w}() const {{ return ZuFieldValue::get{part}(*this, "{w}"); }}',
        f"void {owner}::set{w}({parameter}) const {{",
        f'  ZuFieldValue::set{part}(*this, "{w}", value);',
        "}",
    ]


def record_outputs(records: Dict[str, Block], out_dir: str) -> Dict[str, str]:
    """Every generated path with its text."""
    base = os.path.join(out_dir, "api", "data")
    files = {os.path.join(base, b.name + ".h"): record_header(b) for b in records.values()}
    files[os.path.join(base, "records.cpp")] = record_source(list(records.values()))
    return files


def write_if_changed(path: str, text: str) -> None:
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def check_counts(records: Dict[str, Block], expect_path: str) -> List[str]:
    expected: Dict[str, int] = {}
    with open(expect_path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            match = re.fullmatch(r"(\w+)\s+(\d+)", line)
            if not match:
                raise SchemaError(f"{expect_path}:{number}: expected '<Record> <field count>'")
            expected[match.group(1)] = int(match.group(2))
    problems = []
    for name, count in expected.items():
        if name not in records:
            problems.append(f"{name}: missing from the schema")
        elif len(records[name].fields) != count:
            problems.append(f"{name}: {len(records[name].fields)} fields, expected {count}")
    problems += [f"{name}: not in {expect_path}" for name in records if name not in expected]
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description="Generates the data classes from the schema.")
    sub = parser.add_subparsers(dest="command", required=True)
    gen = sub.add_parser("records")
    gen.add_argument("--out", required=True)
    gen.add_argument("--list", action="store_true")
    gen.add_argument("schemas", nargs="+")
    chk = sub.add_parser("check")
    chk.add_argument("--expect", required=True)
    chk.add_argument("schemas", nargs="+")
    args = parser.parse_args()
    try:
        records = load(args.schemas)
        if args.command == "check":
            problems = check_counts(records, args.expect)
            for p in problems:
                print(p, file=sys.stderr)
            if not problems:
                print(f"{len(records)} records, {sum(len(b.fields) for b in records.values())} fields")
            return 1 if problems else 0
        files = record_outputs(records, args.out)
        for path in sorted(files):
            if args.list:
                print(path)
            else:
                write_if_changed(path, files[path])
        return 0
    except SchemaError as error:
        print(f"codegen: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
