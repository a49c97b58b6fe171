/*
 * Builds the text for a list of property codes and wraps it in a unit for the topic. The code text
 * is split first; each code is then looked up in the answer store and, only when no answer exists,
 * among the record's values. The pieces are joined in the order of the codes, and a code listed
 * twice appears twice. The finished text is handed separately to the unit builder, which makes no
 * unit when it is empty.
 */
#include "documents/screen/internal/ZuDocumentInsertPropertyText.h"

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/internal/ZuDocumentElementText.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIFont.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSDate.h"
#include "ui/ZuLinkTextView.h"

namespace {

// Strips blanks and tabs only; line breaks stay part of the code. The early return keeps npos out
// of the substr call.
std::string trimmedInsertCode(const std::string& piece) {
  const char* const kBlanks = " \t";
  const std::size_t first = piece.find_first_not_of(kBlanks);
  if (first == std::string::npos) return "";
  return piece.substr(first, piece.find_last_not_of(kBlanks) - first + 1);
}

// What one answer adds: its display value, else its value by input kind.
std::string insertTextOfAnswer(const ZuDocumentElementInputAnswer& answer) {
  // A display value wins over the typed value, even for dates.
  if (!answer.inputAnswerDisplayValue().empty()) return answer.inputAnswerDisplayValue();
  const auto& date = answer.inputAnswerValueAsDate();
  // The three date kinds read the date alone, so an answer without one gives "" and its plain
  // value is not tried.
  switch (answer.inputAnswerPropertyType()) {
    case 9:
      return date ? NSDate::toDutchDate(*date) : "";
    case 8:
      return date ? NSDate::toDutchDateTime(*date) : "";
    case 10:
      return date ? NSDate::toHourAndMinutes(*date) : "";
    default:
      return answer.inputAnswerValue().value_or("");
  }
}

}  // namespace

namespace ZuDocumentInsertPropertyText {

// "Street, ,City" is cut into "Street", " " and "City"; the middle piece is empty after trimming,
// which leaves two codes.
std::vector<std::string> codesOf(const std::string& codeText) {
  std::vector<std::string> codes;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = codeText.find(',', start);
    // Without a further comma, npos is passed as the length, which takes the rest of the text.
    std::string code = trimmedInsertCode(codeText.substr(start, comma == std::string::npos ? comma : comma - start));
    if (!code.empty()) codes.push_back(std::move(code));
    if (comma == std::string::npos) return codes;
    start = comma + 1;
  }
}

std::string textOfCodes(const std::string& codeText, ZuDocumentAnswerStore* answerStore,
                        const RecordValues& recordValues) {
  std::string text;
  for (const auto& code : codesOf(codeText)) {
    if (auto answer = answerStore ? answerStore->getAnswerWithPropertyTypeCode(code) : nullptr) {
      const std::string piece = insertTextOfAnswer(*answer);
      // An answer that exists but gives no text still settles its code: the record's value is not
      // used in its place.
      if (piece.empty()) continue;
      if (!text.empty()) text += ' ';
      text += piece;
      continue;
    }
    for (const auto& value : recordValues) {
      // The first value with the code decides and ends the search, even when it is empty.
      if (!value || value->documentPropertyCode() != code) continue;
      // Joined on directly: an answer "A", a record value "B" and an answer "C" give "AB C".
      text += value->documentPropertyValue().value_or("");
      break;
    }
  }
  return text;
}

std::shared_ptr<ZuDocumentTopicSubview> unitWithTextMaxWidthTextColorListMode(const std::string& text,
                                                                            CGFloat maxWidth,
                                                                            const std::shared_ptr<UIColor>& textColor,
                                                                            bool listMode, std::int32_t location,
                                                                            std::weak_ptr<UITextViewDelegate> linkDelegate) {
  // Callers have to be ready for a null unit.
  if (text.empty()) return nullptr;
  auto textView = ZuDocumentElementText::getTextViewWithStringTextAlignmentMaxWidth(
      text, NSTextAlignment::Left, maxWidth, textColor, listMode, std::move(linkDelegate));
  // The view has worked out its height from the wrapped lines; the unit takes it over so that it
  // encloses the text exactly.
  const CGFloat height = textView->height();
  auto unit = ZuDocumentTopicSubview::subviewWithFrameElementTypePropertyTypeInputPropertyCodeVisibilityExpressions(
      {0, 0, maxWidth, height}, 9, ZuDocumentTopicSubview::kNoInput, "", {});
  unit->setDocumentElementLocation(location);
  unit->addSubview(textView);
  return unit;
}

}  // namespace ZuDocumentInsertPropertyText
