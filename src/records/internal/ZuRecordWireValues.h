#pragma once
// ZuRecordWireValues: a record's values as a change or creation sends them:
// each value that says something (a text or nested values) with its code
// and text, each of its rows by code only, and each cell of a row that says
// something. Deeper levels are not sent.
//
//   ZuRecordWireValues::appendRecordValues(message->DocumentPropertyValues(), values);

#include <memory>
#include <vector>

class DocumentGenericDocumentPropertyValueClassList;
class ZuFolderDocumentObjectPropertyValue;

class ZuRecordWireValues {
 public:
  using Values = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;

  // Whether the value has a text or nested values.
  static bool carriesSomething(const ZuFolderDocumentObjectPropertyValue& value);
  static void appendRecordValues(const DocumentGenericDocumentPropertyValueClassList& list, const Values& values);
};
