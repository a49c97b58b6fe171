#pragma once
// ZuDocumentScreenInsertProperties: the insert properties a document
// screen's rules, sends and records read. The caller's pairs are kept apart
// so that each setting completes them afresh instead of adding a second
// "State": OS and Platform ("IOS") and Time (now) unless the caller gave
// them, State ("Account" with a signed-in library, else "Anonymous"), and
// the persisted configuration values in place of pairs of their codes.
//
//   ZuDocumentScreenInsertProperties properties;
//   properties.setCallerInsertPropertiesWithDocumentManager(pairs, documentManager.get());
//   evaluate(properties.insertProperties());
//
// Main thread only.

#include "documents/ZuExpression.h"

class ZuDocumentManager;

class ZuDocumentScreenInsertProperties {
 public:
  using InsertProperties = ZuExpression::InsertProperties;

  // Without a document manager there are no persisted values to add.
  void setCallerInsertPropertiesWithDocumentManager(const InsertProperties& callerInsertProperties,
                                                    const ZuDocumentManager* documentManager);
  const InsertProperties& callerInsertProperties() const { return callerInsertProperties_; }
  // The caller's pairs, completed.
  const InsertProperties& insertProperties() const { return insertProperties_; }

 private:
  InsertProperties callerInsertProperties_;
  InsertProperties insertProperties_;
};
