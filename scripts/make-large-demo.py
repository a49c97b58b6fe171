#!/usr/bin/env python3
"""Writes a copy of the demo organisation with many documents in its root
folder, for measuring a start at the scale of a real organisation.

    scripts/make-large-demo.py /tmp/large-demo --documents 1000
    build/tools/devserver/server/zu-devserver --key demo-key --demo /tmp/large-demo --port 8080

Each added document ("BULK-0001", ...) is a short news page: a whole document
in documents.xml and a folder document of the root folder in folders.xml.
The bundle and every other file are copied as they are.
"""

import argparse
import pathlib
import shutil
import sys

DEMO = pathlib.Path(__file__).resolve().parent.parent / "tools" / "devserver" / "demo"
ROOT_FOLDER_DOCUMENTS = '<ClassList Name="FolderDocuments">'
TYPE = """      <Attribute Name="DocumentTypeCode">News</Attribute>
      <Attribute Name="DocumentTypeCompletionMode">0</Attribute>
      <Attribute Name="DocumentTypeDirection">0</Attribute>
      <Attribute Name="DocumentTypeViewMode">0</Attribute>"""


def document(code, name):
    return f"""    <Class Name="Documents">
      <Attribute Name="DocumentCode">{code}</Attribute>
      <Attribute Name="DocumentName">{name}</Attribute>
      <Attribute Name="DocumentLanguage">0</Attribute>
{TYPE}
      <Attribute Name="DocumentTypeTopicHeaderViewMode">0</Attribute>
      <Attribute Name="DocumentVersionNumber">1</Attribute>
      <Attribute Name="DocumentVersionPublishTime">2026/01/05 09:00:00:000</Attribute>
      <ClassList Name="Topics">
        <Class Name="Topics">
          <Attribute Name="DocumentTopicName">{name}</Attribute>
          <Attribute Name="DocumentTopicTypeCode">Page</Attribute>
          <Attribute Name="DocumentTopicBackgroundDisplayMode">0</Attribute>
          <Attribute Name="DocumentTopicLinksDisplayMode">0</Attribute>
        </Class>
      </ClassList>
    </Class>
"""


def folder_document(index, code, name):
    return f"""        <Class Name="FolderDocuments">
          <Attribute Name="FolderDocumentId">{{00000000-0000-0000-0009-{index:012d}}}</Attribute>
          <Attribute Name="DocumentCode">{code}</Attribute>
          <Attribute Name="DocumentName">{name}</Attribute>
          <Attribute Name="DocumentLanguage">0</Attribute>
{TYPE.replace("      ", "          ")}
          <Attribute Name="DocumentVersionNumber">1</Attribute>
          <Attribute Name="DocumentVersionPublishTime">2026/01/05 09:00:00:000</Attribute>
        </Class>
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("target", type=pathlib.Path, help="the folder to write (replaced when it exists)")
    parser.add_argument("--documents", type=int, default=1000, help="documents added to the root folder")
    args = parser.parse_args()
    if args.documents < 0 or args.documents > 999999:
        sys.exit("--documents: 0 to 999999")

    if args.target.exists():
        shutil.rmtree(args.target)
    shutil.copytree(DEMO, args.target)
    names = [(f"BULK-{i:06d}", f"Bulletin {i}") for i in range(1, args.documents + 1)]

    documents = args.target / "documents.xml"
    text = documents.read_text()
    end = text.rindex("  </ClassList>")
    documents.write_text(text[:end] + "".join(document(c, n) for c, n in names) + text[end:])

    folders = args.target / "folders.xml"
    text = folders.read_text()
    # The root folder is the first folder; its folder documents open first.
    start = text.index(ROOT_FOLDER_DOCUMENTS) + len(ROOT_FOLDER_DOCUMENTS) + 1
    added = "".join(folder_document(i, c, n) for i, (c, n) in enumerate(names, 1))
    folders.write_text(text[:start] + added + text[start:])


if __name__ == "__main__":
    main()
