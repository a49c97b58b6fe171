#pragma once
// ZuDocumentButtonActionTable: a document button's action number, the
// family that runs it (ZuDocumentButtonAction) and who is shown it.
//
//   const auto& table = ZuDocumentButtonActionTable::shared();
//   if (!table.isButtonActionShownReadOnlyLoggedIn(action, readOnly, loggedIn)) return;   // no button
//   if (const auto* family = table.actionWithNumber(action)) family->...;
//
// A number the table does not know builds a button that does nothing (it
// stays disabled once tapped), except on a read-only document, which shows
// only the numbers marked for it.

#include <cstdint>
#include <map>
#include <memory>

class ZuDocumentButtonAction;

class ZuDocumentButtonActionTable {
 public:
  // Who is shown a button of the action.
  enum class Audience { kEveryone, kSignedOut, kSignedIn };

  static const ZuDocumentButtonActionTable& shared();

  // Whether a button of that action is built on a document of that
  // direction (read-only: direction 2) for a person signed in or not.
  // Negative numbers draw no button.
  bool isButtonActionShownReadOnlyLoggedIn(std::int32_t action, bool readOnly, bool loggedIn) const;
  // The family that runs the action; none for a number that does nothing.
  const ZuDocumentButtonAction* actionWithNumber(std::int32_t action) const;

 private:
  struct Row {
    std::shared_ptr<const ZuDocumentButtonAction> family;
    bool shownReadOnly;
    Audience audience;
  };

  ZuDocumentButtonActionTable();

  std::map<std::int32_t, Row> rows_;
};
