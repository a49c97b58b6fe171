/*
 * Turns the codes inside a document's texts into the values to show for them. A code is looked up
 * among the answers first and then in the record being edited, and a configuration code gives the
 * sum of the amounts behind the properties it lists. The translation of text commands and the unit
 * for inserted property values both use that sum, the second only when its codes give no text
 * otherwise. Nothing is cached, so each call reads the screen's present state.
 */
#include "documents/screen/ZuDocumentTextCommandValues.h"

#include <optional>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuTextCommands.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"
#include "documents/screen/internal/ZuDocumentInsertPropertyText.h"
#include "platform/foundation/NSString.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"

namespace {

// The pieces between the separators, empty ones included, as the platform
// splits texts.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece, so callers may use
  // back() on the result. The separator must not be empty, or the search would never move on.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
    pieces.push_back(text.substr(start, at - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

// Only the address is kept, so the screen must outlive this object.
ZuDocumentTextCommandValues::ZuDocumentTextCommandValues(const ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

std::string ZuDocumentTextCommandValues::commandTextOfAnswer(const ZuDocumentElementInputAnswer& answer,
                                                             const std::string& code, bool getPaymentAmount) const {
  // The three date kinds are formatted from this value; without a date they give an empty text.
  const auto& date = answer.inputAnswerValueAsDate();
  std::string value;
  switch (answer.inputAnswerPropertyType()) {
    case 9:
      value = date ? NSDate::toDutchDate(*date) : "";
      break;
    case 10:
      value = date ? NSDate::toHourAndMinutes(*date) : "";
      break;
    case 8:
      value = date ? NSDate::toDutchDateTime(*date) : "";
      break;
    default:
      // Floats show their wire text; their settings' decimals and currency
      // sign come with the float editor.
      value = answer.getValueAsString().value_or("");
  }
  if (answer.inputAnswerPropertyType() == 2) {
    value = screen_->document()->getMultipleSelectDisplayValueForDocumentPropertyCodeDocumentPropertyValue(code, value);
    // The amount follows the last "^" of the display value: "Large^15" gives "15". Without a "^"
    // the whole value stays.
    if (getPaymentAmount) value = split(value, "^").back();
  }
  return value;
}

std::string ZuDocumentTextCommandValues::getConfigPropertyValueWithCode(const std::string& code) const {
  const auto& document = screen_->document();
  std::optional<std::string> configured;
  for (const auto& topic : document->documentTopics()) {
    if (!topic || topic->documentTopicTypeCode() != "Config") continue;
    for (const auto& element : topic->documentElements()) {
      if (!element || element->documentElementType() != ZuDocumentElementKind::kConfiguration) continue;
      for (const auto& property : element->documentProperties()) {
        if (property && property->documentPropertyCode() == code) {
          // The break leaves only this element's properties, so a later configuration element with
          // the same code replaces the value found here.
          configured = property->documentPropertyValue();
          break;
        }
      }
    }
  }
  // A code that is not configured gives an empty text, not "0", so callers can tell it from a sum
  // of zero.
  if (!configured || configured->empty()) return "";
  const auto& answerStore = screen_->answerStore();
  std::int64_t sum = 0;
  for (const auto& piece : split(*configured, ",")) {
    const std::string propertyCode = NSString::stringByRemovingAllWhitespacesAndNewLine(piece);
    // An answer goes before the record even when it has no value; the record is read only when
    // there is no answer at all.
    auto answer = answerStore ? answerStore->getAnswerWithPropertyTypeCode(propertyCode) : nullptr;
    const std::string value = answer ? answer->getValueAsString().value_or("")
                                     : screen_->recordEditor().valueOfPropertyCode(propertyCode).value_or("");
    const std::string display =
        document->getMultipleSelectDisplayValueForDocumentPropertyCodeDocumentPropertyValue(propertyCode, value);
    // A multiple choice can hold several amounts: "Small^10,Large^15" adds 10 and then 15, so 25
    // in all.
    for (const auto& part : split(display, ",")) {
      const auto amount = split(part, "^");
      sum += NSString::intValue(amount.back());
    }
  }
  // Adding is done in 64 bits and the total is cut to 32 bits only here.
  return std::to_string(static_cast<std::int32_t>(sum));
}

std::string ZuDocumentTextCommandValues::getTranslatedElementTextFromTextWithCommandsGetPaymentAmount(
    const std::string& text, bool getPaymentAmount) const {
  const auto& answerStore = screen_->answerStore();
  return ZuTextCommands::translate(text, [&](ZuTextCommands::Kind kind, const std::string& code) {
    std::string value;
    if (kind == ZuTextCommands::Kind::Config) {
      value = getConfigPropertyValueWithCode(code);
    } else if (auto answer = answerStore ? answerStore->getAnswerWithPropertyTypeCodeTopicIndex(code, -1) : nullptr) {
      value = commandTextOfAnswer(*answer, code, getPaymentAmount);
    } else if (auto recorded = screen_->recordEditor().valueOfPropertyCode(code)) {
      value = *recorded;
      // A recorded value is plain text without a type, so one that reads as a date and time is
      // recognised by parsing it.
      if (auto date = NSString::toDateTime(value)) value = NSDate::toDutchDateTime(*date);
    }
    // A code with no value anywhere returns an empty text, not an absent one.
    return std::optional<std::string>(value);
  });
}

std::shared_ptr<ZuDocumentTopicSubview>
ZuDocumentTextCommandValues::getTopicSubviewForInsertPropertyValueMaxWidthDocumentElementLocation(
    const std::string& insertPropertyValue, float maxWidth, std::int32_t documentElementLocation) const {
  std::string text = ZuDocumentInsertPropertyText::textOfCodes(
      insertPropertyValue, screen_->answerStore().get(), screen_->recordEditor().folderDocumentObjectPropertyValues());
  if (text.empty()) {
    for (const auto& code : ZuDocumentInsertPropertyText::codesOf(insertPropertyValue)) {
      const std::string value = getConfigPropertyValueWithCode(code);
      // Skipping empty sums keeps stray spaces out: "10", "" and "25" become "10 25".
      if (value.empty()) continue;
      if (!text.empty()) text += ' ';
      text += value;
    }
  }
  return ZuDocumentInsertPropertyText::unitWithTextMaxWidthTextColorListMode(
      text, maxWidth, screen_->textColor(), screen_->listMode(), documentElementLocation, screen_->linkTextViewDelegate());
}
