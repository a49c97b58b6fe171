#!/usr/bin/env python3
"""Generates the typed views of the server protocol from the schema files.

Schema format. Lines starting with '#' are comments; comment lines right
above a block describe it and are copied into the generated header. A block
starts at column 0 with its kind and name; its lines follow, indented: fields
as a wire name and a type word, and settings as a lower-case key and a value:

    # One document.
    record DocumentGenericDocumentClass
      DocumentCode   text
      Topics         list DocumentGenericDocumentTopicClassList

    # The server interface of documents.
    interface DocumentControl
      name  Moltrix.Document.Generic.DocumentControl
      path  \Moltrix\DocumentControlMgr

    # Loads whole documents.
    message DocumentControl.LoadDocuments
      transaction  LoadDocuments
      Documents    list DocumentGenericDocumentClassList

Type words: text, int32, int64, double, boolean, date-time, date, binary,
'class <Record>' (one nested record) and 'list <Record>List' (a nested list
of records). The same wire name may have different types in different
blocks. Fields are listed in the ASCII order of their wire names, which is
also the order of the generated accessors.

Block kinds:
  record     a server record type and its list twin <Record>List; fields only.
  interface  the factory <Interface>Interface of one server interface, with
             its interface 'name' and component 'path'; one create<Op>Message
             per message block of the interface.
  message    <Interface>.<Operation>: the message <Interface>_<Op>Message of
             one operation, with its fields (an operation may have none) and,
             as 'transaction' lines, the transaction identifiers its senders
             use.

Usage:
    codegen.py records --out DIR [--list] SCHEMA...
        Writes DIR/api/data/<Record>.h per record and the accessors of all
        records into DIR/api/data/records.cpp.
    codegen.py requests --out DIR [--list] SCHEMA...
        Writes DIR/api/requests/<Interface>Interface.h per interface,
        DIR/api/requests/<Interface>_<Op>Message.h per message and the code of
        both into DIR/api/requests/requests.cpp.
    codegen.py check --kind records|requests --expect FILE SCHEMA...
        Compares the records (or messages) with FILE, which lists each as a
        line '<Class> <field count>' followed by its fields, indented, as
        '<WireName> <type word>' in the order of the class. Exits 1 on any
        difference.

Generated files whose text is unchanged are left alone. With --list, the
paths that would be written are printed, one a line.
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass, field
from typing import Callable, Dict, List, Optional, Tuple

BLOCK_KINDS = ("record", "interface", "message")
# The settings each kind takes, and whether one may repeat.
SETTINGS = {
    "record": {},
    "interface": {"name": False, "path": False},
    "message": {"transaction": True},
}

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
    name: str                    # record name, interface name or '<Interface>.<Operation>'
    schema: str                  # path of the schema file, as given
    doc: List[str] = field(default_factory=list)
    fields: List[Field] = field(default_factory=list)
    settings: Dict[str, List[str]] = field(default_factory=dict)
    line: str = ""

    @property
    def class_name(self) -> str:
        """The generated C++ class."""
        if self.kind == "interface":
            return self.name + "Interface"
        if self.kind == "message":
            return f"{self.interface}_{self.operation}Message"
        return self.name

    @property
    def interface(self) -> str:
        return self.name.split(".")[0]

    @property
    def operation(self) -> str:
        return self.name.split(".")[1]

    def setting(self, key: str) -> str:
        return self.settings[key][0]


@dataclass
class Schema:
    records: Dict[str, Block]
    interfaces: Dict[str, Block]  # by interface name
    messages: Dict[str, Block]    # by class name

    def messages_of(self, interface: Block) -> List[Block]:
        """The interface's messages in ASCII order of their operations."""
        found = [m for m in self.messages.values() if m.interface == interface.name]
        return sorted(found, key=lambda m: m.operation)


IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
BLOCK_NAME = {
    "record": IDENTIFIER,
    "interface": IDENTIFIER,
    "message": re.compile(r"[A-Za-z_][A-Za-z0-9_]*\.[A-Za-z_][A-Za-z0-9_]*"),
}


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


def parse_setting(block: Block, text: str, where: str) -> None:
    key, _, value = text.partition(" ")
    value = value.strip()
    allowed = SETTINGS[block.kind]
    if key not in allowed:
        raise SchemaError(f"{where}: a {block.kind} takes no '{key}'")
    if not value or '"' in value or "\\\n" in value:
        raise SchemaError(f"{where}: '{key}' needs a value without quotes")
    if key in block.settings and not allowed[key]:
        raise SchemaError(f"{where}: '{key}' given twice")
    if key == "transaction" and not IDENTIFIER.fullmatch(value):
        raise SchemaError(f"{where}: a transaction identifier is one name")
    block.settings.setdefault(key, []).append(value)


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
                if len(parts) != 2 or parts[0] not in BLOCK_KINDS or not BLOCK_NAME[parts[0]].fullmatch(parts[1]):
                    raise SchemaError(f"{where}: expected '<kind> <Name>' with kind one of {BLOCK_KINDS}")
                current = Block(parts[0], parts[1], path, doc, line=where)
                blocks.append(current)
            elif current is None:
                raise SchemaError(f"{where}: field outside a block")
            elif stripped[0].islower():
                parse_setting(current, stripped, where)
            else:
                current.fields.append(parse_field(stripped, where))
            doc = []
    return blocks


def load(paths: List[str]) -> Schema:
    """Parses every schema file and checks the blocks against each other."""
    schema = Schema({}, {}, {})
    by_kind = {"record": schema.records, "interface": schema.interfaces, "message": schema.messages}
    for path in paths:
        for block in parse_schema(path):
            found = by_kind[block.kind]
            key = block.name if block.kind == "interface" else block.class_name
            if key in found:
                raise SchemaError(f"{block.line}: {block.name} is declared twice")
            found[key] = block
    for block in schema.interfaces.values():
        for key in SETTINGS["interface"]:
            if key not in block.settings:
                raise SchemaError(f"{block.line}: interface {block.name} has no '{key}'")
        if block.fields:
            raise SchemaError(f"{block.line}: an interface has no fields")
    for block in schema.records.values():
        if not block.fields:
            raise SchemaError(f"{block.line}: record {block.name} has no fields")
    for block in list(schema.records.values()) + list(schema.messages.values()):
        for previous, f in zip(block.fields, block.fields[1:]):
            if f.wire_name <= previous.wire_name:
                raise SchemaError(f"{f.line}: {f.wire_name} is a duplicate or out of ASCII order")
        for f in block.fields:
            if f.target is not None and f.target not in schema.records:
                raise SchemaError(f"{f.line}: unknown record {f.target}")
    for block in schema.messages.values():
        if block.interface not in schema.interfaces:
            raise SchemaError(f"{block.line}: unknown interface {block.interface}")
    check_acyclic(schema.records)
    return schema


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


# --- C++ output: shared by every kind ----------------------------------------

GENERATED_NOTE = "// Generated by src/api/schema/codegen.py from {schema}; do not edit."


def schema_label(path: str) -> str:
    """The schema path from src/ on, so generated text does not depend on
    where the tree is checked out."""
    normalized = path.replace(os.sep, "/")
    index = normalized.rfind("src/")
    return normalized[index:] if index >= 0 else os.path.basename(normalized)


def cpp_text(value: str) -> str:
    """A C++ string literal of a schema value."""
    return '"' + value.replace("\\", "\\\\") + '"'


def header_start(block: Block, includes: set) -> List[str]:
    system = sorted(i for i in includes if i.startswith("<"))
    local = sorted(i for i in includes if i.startswith('"'))
    out = [GENERATED_NOTE.format(schema=schema_label(block.schema)), "#pragma once", ""]
    out += [f"#include {i}" for i in system] + [""] + [f"#include {i}" for i in local] + [""]
    return out


def field_includes(block: Block, own: Optional[str] = None) -> set:
    """The headers that the field declarations of a block need."""
    includes = set()
    for f in block.fields:
        if f.is_value:
            includes.update(VALUE_TYPE_HEADERS.get(f.type_word, []))
        elif f.target != own:
            includes.add(f'"api/data/{f.target}.h"')
    return includes


@dataclass
class AccessorStyle:
    """How the accessors of one kind reach their class: a record is a view
    and reads through it without changing the view; a message is the class
    itself, and reading a field adds it."""
    element: str                 # the expression that gives the ZuClass&
    reader: str                  # qualifier of readers: " const" or ""


RECORD_ACCESSORS = AccessorStyle("classRef()", " const")
MESSAGE_ACCESSORS = AccessorStyle("*this", "")


def accessor_declarations(block: Block, style: AccessorStyle) -> List[str]:
    out: List[str] = []
    for f in block.fields:
        out.append("")
        out.append(f"  // {f.wire_name}: {f.describe()}")
        if f.is_value:
            result, parameter, _ = VALUE_TYPES[f.type_word]
            out += [
                f"  bool isNull{f.wire_name}(){style.reader};",
                f"  void reset{f.wire_name}();",
                f"  {result} {f.wire_name}(){style.reader};",
                f"  void set{f.wire_name}({parameter});",
            ]
        else:
            out.append(f"  {f.view_type} {f.wire_name}(){style.reader};")
    return out


def accessor_definitions(owner: str, f: Field, style: AccessorStyle) -> List[str]:
    """The accessors of one field, each one call into ZuFieldValue."""
    w, e, c = f.wire_name, style.element, style.reader
    if not f.is_value:
        element = "class_" if f.type_word == "class" else "list"
        return [f'{f.view_type} {owner}::{w}(){c} {{ return {f.view_type}({element}("{w}")); }}']
    result, parameter, part = VALUE_TYPES[f.type_word]
    return [
        f'bool {owner}::isNull{w}(){c} {{ return ZuFieldValue::isNull({e}, "{w}"); }}',
        f'void {owner}::reset{w}() {{ ZuFieldValue::reset({e}, "{w}"); }}',
        f'{result} {owner}::{w}(){c} {{ return ZuFieldValue::get{part}({e}, "{w}"); }}',
        f"void {owner}::set{w}({parameter}) {{ ZuFieldValue::set{part}({e}, \"{w}\", value); }}",
    ]


def source_of(blocks: List[Block], includes: List[str], emit: Callable[[Block], List[str]]) -> str:
    """One source for every block of a kind: parsing the headers is most of
    the cost of compiling the accessors, so it is done once."""
    out = ["// Generated by src/api/schema/codegen.py from the schema files; do not edit.", ""]
    out += [f'#include "{i}"' for i in includes]
    schema = None
    for block in blocks:
        if block.schema != schema:
            schema = block.schema
            out += ["", f"// --- {schema_label(schema)}"]
        out += ["", f"// {block.class_name}"]
        out += emit(block)
    out.append("")
    return "\n".join(out)


# --- records -------------------------------------------------------------------


def record_header(block: Block) -> str:
    name = block.name
    includes = field_includes(block, own=name)
    includes.update({'"api/data/ZuTypedListWrapper.h"', '"runtime/ZuClassWrapper.h"'})
    out = header_start(block, includes)
    out += [f"class {name}List;", ""]
    out += [f"// {line}".rstrip() for line in block.doc]
    out += [
        "// Accessors as runtime/ZuClassWrapper.h describes them.",
        f"class {name} : public ZuClassWrapper {{",
        " public:",
        "  using ZuClassWrapper::ZuClassWrapper;",
    ]
    out += accessor_declarations(block, RECORD_ACCESSORS)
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


def record_definitions(block: Block) -> List[str]:
    out: List[str] = []
    for f in block.fields:
        out.append("")
        out += accessor_definitions(block.name, f, RECORD_ACCESSORS)
    return out


def record_outputs(schema: Schema, out_dir: str) -> Dict[str, str]:
    """Every generated path of the records with its text."""
    base = os.path.join(out_dir, "api", "data")
    blocks = list(schema.records.values())
    files = {os.path.join(base, b.name + ".h"): record_header(b) for b in blocks}
    includes = [f"api/data/{b.name}.h" for b in sorted(blocks, key=lambda b: b.name)] + ["api/data/ZuFieldValue.h"]
    files[os.path.join(base, "records.cpp")] = source_of(blocks, includes, record_definitions)
    return files


# --- interfaces and messages -------------------------------------------------


def transaction_constant(identifier: str) -> str:
    """kTransactionObtainGateways for "obtainGateways"."""
    return f"kTransaction{identifier[0].upper()}{identifier[1:]}"


def message_header(block: Block) -> str:
    name = block.class_name
    interface = block.interface + "Interface"
    includes = field_includes(block)
    includes.update({"<memory>", '"runtime/ZuMessage.h"'})
    out = header_start(block, includes)
    out += [f"class {interface};", ""]
    out += [f"// {line}".rstrip() for line in block.doc]
    out += [
        f'// The message of the operation "{block.operation}" of {interface}; field',
        "// accessors as runtime/ZuClassWrapper.h describes them. The caller sets the",
        "// request fields, sends, and reads the reply from the same object.",
        f"class {name} : public ZuMessage {{",
        " public:",
        f"  static constexpr const char* kOperationName = {cpp_text(block.operation)};",
    ]
    for identifier in block.settings.get("transaction", []):
        out.append(f"  static constexpr const char* {transaction_constant(identifier)} = {cpp_text(identifier)};")
    out += [
        "",
        "  // A new idle message on the interface, without children.",
        f"  explicit {name}(std::shared_ptr<{interface}> interface);",
    ]
    out += accessor_declarations(block, MESSAGE_ACCESSORS)
    out += ["};", ""]
    return "\n".join(out)


def interface_header(block: Block, messages: List[Block]) -> str:
    name = block.class_name
    includes = {"<memory>", '"runtime/ZuInterface.h"'}
    includes.update(f'"api/requests/{m.class_name}.h"' for m in messages)
    out = header_start(block, includes)
    out += ["class ZuConnection;", ""]
    out += [f"// {line}".rstrip() for line in block.doc]
    out += [
        f"// The factory of the messages of the server interface {block.name}.",
        f"class {name} : public ZuInterface {{",
        " public:",
        f"  static constexpr const char* kInterfaceName = {cpp_text(block.setting('name'))};",
        f"  static constexpr const char* kComponentPath = {cpp_text(block.setting('path'))};",
        "",
        f"  explicit {name}(const std::shared_ptr<ZuConnection>& connection);",
        "",
        "  // A new idle message of each operation on this interface.",
    ]
    out += [f"  std::shared_ptr<{m.class_name}> create{m.operation}Message();" for m in messages]
    out += ["};", ""]
    return "\n".join(out)


def interface_definitions(block: Block, messages: List[Block]) -> List[str]:
    name = block.class_name
    out = [
        "",
        f"{name}::{name}(const std::shared_ptr<ZuConnection>& connection)",
        "    : ZuInterface(kInterfaceName, kComponentPath, connection) {}",
    ]
    for m in messages:
        out += [
            "",
            f"std::shared_ptr<{m.class_name}> {name}::create{m.operation}Message() {{",
            f"  return std::make_shared<{m.class_name}>(std::static_pointer_cast<{name}>(shared_from_this()));",
            "}",
        ]
    return out


def message_definitions(block: Block) -> List[str]:
    name = block.class_name
    out = [
        "",
        f"{name}::{name}(std::shared_ptr<{block.interface}Interface> interface)",
        "    : ZuMessage(kOperationName, std::move(interface)) {}",
    ]
    for f in block.fields:
        out.append("")
        out += accessor_definitions(name, f, MESSAGE_ACCESSORS)
    return out


def request_outputs(schema: Schema, out_dir: str) -> Dict[str, str]:
    """Every generated path of the interfaces and messages with its text."""
    base = os.path.join(out_dir, "api", "requests")
    files: Dict[str, str] = {}
    blocks: List[Block] = []
    for interface in schema.interfaces.values():
        messages = schema.messages_of(interface)
        files[os.path.join(base, interface.class_name + ".h")] = interface_header(interface, messages)
        blocks.append(interface)
        for m in messages:
            files[os.path.join(base, m.class_name + ".h")] = message_header(m)
            blocks.append(m)
    includes = [f"api/requests/{b.class_name}.h" for b in sorted(blocks, key=lambda b: b.class_name)]
    includes += ["<utility>", "api/data/ZuFieldValue.h"]

    def emit(block: Block) -> List[str]:
        if block.kind == "interface":
            return interface_definitions(block, schema.messages_of(block))
        return message_definitions(block)

    source = source_of(blocks, includes, emit).replace('#include "<utility>"', "#include <utility>")
    files[os.path.join(base, "requests.cpp")] = source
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


# --- the check against the expected fields -----------------------------------


def read_expected(expect_path: str) -> Dict[str, Tuple[int, List[Tuple[str, str]], str]]:
    """Per class: its stated field count, its fields and where it stands."""
    expected: Dict[str, Tuple[int, List[Tuple[str, str]], str]] = {}
    current: Optional[str] = None
    with open(expect_path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{expect_path}:{number}"
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if not line[0].isspace():
                match = re.fullmatch(r"(\w+)\s+(\d+)", line.strip())
                if not match:
                    raise SchemaError(f"{where}: expected '<Class> <field count>'")
                current = match.group(1)
                if current in expected:
                    raise SchemaError(f"{where}: {current} is listed twice")
                expected[current] = (int(match.group(2)), [], where)
                continue
            if current is None:
                raise SchemaError(f"{where}: field outside a class")
            wire_name, _, type_word = line.strip().partition(" ")
            expected[current][1].append((wire_name, " ".join(type_word.split())))
    return expected


def check_fields(blocks: Dict[str, Block], expect_path: str) -> List[str]:
    problems = []
    expected = read_expected(expect_path)
    for name, (count, fields, where) in expected.items():
        if len(fields) != count:
            problems.append(f"{where}: {name} lists {len(fields)} fields under a count of {count}")
        if name not in blocks:
            problems.append(f"{name}: missing from the schema")
            continue
        actual = [(f.wire_name, f.describe()) for f in blocks[name].fields]
        if len(actual) != count:
            problems.append(f"{name}: {len(actual)} fields, expected {count}")
        have = dict(actual)
        want = dict(fields)
        for wire_name, type_word in fields:
            if wire_name not in have:
                problems.append(f"{name}: field {wire_name} is missing")
            elif have[wire_name] != type_word:
                problems.append(f"{name}: field {wire_name} is {have[wire_name]}, expected {type_word}")
        problems += [f"{name}: field {w} is not expected" for w, _ in actual if w not in want]
    problems += [f"{name}: not in {expect_path}" for name in blocks if name not in expected]
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description="Generates the typed views of the server protocol.")
    sub = parser.add_subparsers(dest="command", required=True)
    for kind in ("records", "requests"):
        gen = sub.add_parser(kind)
        gen.add_argument("--out", required=True)
        gen.add_argument("--list", action="store_true")
        gen.add_argument("schemas", nargs="+")
    chk = sub.add_parser("check")
    chk.add_argument("--kind", choices=("records", "requests"), default="records")
    chk.add_argument("--expect", required=True)
    chk.add_argument("schemas", nargs="+")
    args = parser.parse_args()
    try:
        schema = load(args.schemas)
        if args.command == "check":
            blocks = schema.records if args.kind == "records" else schema.messages
            problems = check_fields(blocks, args.expect)
            for p in problems:
                print(p, file=sys.stderr)
            if not problems:
                print(f"{len(blocks)} classes, {sum(len(b.fields) for b in blocks.values())} fields")
            return 1 if problems else 0
        outputs = record_outputs if args.command == "records" else request_outputs
        files = outputs(schema, args.out)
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
