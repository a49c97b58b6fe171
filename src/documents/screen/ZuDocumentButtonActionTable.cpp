/*
 * Keeps one table that answers two questions about a button's action number: whether its button is
 * built, and which family object runs its tap. The rows are filled once, in the constructor, and
 * only read afterwards, so both lookups are const and share no changing state. A number without a
 * row fails the second question but can pass the first. The family objects are shared between rows
 * and take the screen, the button and its settings as arguments on each call.
 */
#include "documents/screen/ZuDocumentButtonActionTable.h"

#include "documents/screen/ZuDocumentActivationButtonAction.h"
#include "documents/screen/ZuDocumentButtonAction.h"
#include "documents/screen/ZuDocumentCalendarButtonAction.h"
#include "documents/screen/ZuDocumentLinkedScreenButtonAction.h"
#include "documents/screen/ZuDocumentPaymentButtonAction.h"
#include "documents/screen/ZuDocumentRecordButtonAction.h"
#include "documents/screen/ZuDocumentSignInButtonAction.h"
#include "documents/screen/ZuDocumentSystemButtonAction.h"
#include "documents/screen/ZuDocumentTopicButtonAction.h"

// Built on the first call and kept until the program ends, so the raw family pointers handed out
// stay valid for the callers.
const ZuDocumentButtonActionTable& ZuDocumentButtonActionTable::shared() {
  static const ZuDocumentButtonActionTable table;
  return table;
}

ZuDocumentButtonActionTable::ZuDocumentButtonActionTable() {
  const auto topic = std::make_shared<ZuDocumentTopicButtonAction>();
  const auto linkedScreen = std::make_shared<ZuDocumentLinkedScreenButtonAction>();
  const auto system = std::make_shared<ZuDocumentSystemButtonAction>();
  const auto record = std::make_shared<ZuDocumentRecordButtonAction>();
  const auto payment = std::make_shared<ZuDocumentPaymentButtonAction>();
  const auto activation = std::make_shared<ZuDocumentActivationButtonAction>();
  const auto signIn = std::make_shared<ZuDocumentSignInButtonAction>();
  const auto calendar = std::make_shared<ZuDocumentCalendarButtonAction>();
  constexpr bool kReadOnly = true;
  constexpr bool kEditableOnly = false;
  // Each number needs a single row: the map keeps one entry per key, and a repeated number would
  // be dropped without an error.
  rows_ = {
      // Moving between the pages, a step back on the page, closing.
      {0, {topic, kReadOnly, Audience::kEveryone}},
      {1, {topic, kReadOnly, Audience::kEveryone}},
      {3, {topic, kReadOnly, Audience::kEveryone}},
      {4, {topic, kReadOnly, Audience::kEveryone}},
      {10, {topic, kReadOnly, Audience::kEveryone}},
      // The linked document, the conversation, the sign-in screen, the log-off.
      {2, {linkedScreen, kReadOnly, Audience::kEveryone}},
      {5, {linkedScreen, kReadOnly, Audience::kEveryone}},
      {7, {linkedScreen, kEditableOnly, Audience::kSignedOut}},
      {39, {linkedScreen, kReadOnly, Audience::kSignedIn}},
      // A web address, an e-mail, a telephone call.
      {6, {system, kReadOnly, Audience::kEveryone}},
      {50, {system, kReadOnly, Audience::kEveryone}},
      {51, {system, kReadOnly, Audience::kEveryone}},
      // The record's save or creation, the answers' send or queue.
      {11, {record, kEditableOnly, Audience::kEveryone}},
      {12, {record, kEditableOnly, Audience::kEveryone}},
      {13, {record, kEditableOnly, Audience::kEveryone}},
      {16, {record, kEditableOnly, Audience::kEveryone}},
      {17, {record, kEditableOnly, Audience::kEveryone}},
      {14, {payment, kEditableOnly, Audience::kEveryone}},
      {15, {payment, kEditableOnly, Audience::kEveryone}},
      // Location, Bluetooth, push and Twitter switched on.
      {20, {activation, kReadOnly, Audience::kEveryone}},
      {21, {activation, kReadOnly, Audience::kEveryone}},
      {22, {activation, kReadOnly, Audience::kEveryone}},
      {23, {activation, kReadOnly, Audience::kEveryone}},
      // Sign-in, Facebook, LinkedIn, registration, password reset.
      {30, {signIn, kEditableOnly, Audience::kEveryone}},
      {31, {signIn, kReadOnly, Audience::kEveryone}},
      {33, {signIn, kReadOnly, Audience::kEveryone}},
      {40, {signIn, kEditableOnly, Audience::kEveryone}},
      {41, {signIn, kEditableOnly, Audience::kEveryone}},
      {60, {calendar, kReadOnly, Audience::kEveryone}},
  };
}

// Unknown numbers are settled first, then the read-only mark, then the audience. Number 7 on an
// editable document is shown to a signed-out person only; on a read-only one its mark ends the
// check before the audience is looked at.
bool ZuDocumentButtonActionTable::isButtonActionShownReadOnlyLoggedIn(std::int32_t action, bool readOnly,
                                                                      bool loggedIn) const {
  if (action < 0) return false;
  const auto row = rows_.find(action);
  // Number 99, for example, gives true on an editable document and false on a read-only one.
  if (row == rows_.end()) return !readOnly;
  if (readOnly && !row->second.shownReadOnly) return false;
  switch (row->second.audience) {
    case Audience::kSignedOut:
      return !loggedIn;
    case Audience::kSignedIn:
      return loggedIn;
    case Audience::kEveryone:
      break;
  }
  return true;
}

// Null is an expected answer here, since an unknown number may still have a button on the page;
// callers must test for it before running the family.
const ZuDocumentButtonAction* ZuDocumentButtonActionTable::actionWithNumber(std::int32_t action) const {
  const auto row = rows_.find(action);
  return row == rows_.end() ? nullptr : row->second.family.get();
}
