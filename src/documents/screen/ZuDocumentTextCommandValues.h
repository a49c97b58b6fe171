#pragma once
// ZuDocumentTextCommandValues: what a document screen's texts show for
// their commands and insert-property codes. A command takes the answer of
// its code (dates and times in the house formats, a choice by its shown
// text), else the shown record's value; a "Config" command the sum of the
// amounts its configuration property names. An insert-property element
// shows its codes' answers, else the record's values, else their
// configuration sums.
//
//   const auto& values = screen->textCommandValues();
//   values.getTranslatedElementTextFromTextWithCommandsGetPaymentAmount(text, false);
//
// Main thread only; lives exactly as long as its screen, whose document,
// answers and record it reads.

#include <cstdint>
#include <memory>
#include <string>

class ZuDocumentDefaultViewer;
class ZuDocumentElementInputAnswer;
class ZuDocumentTopicSubview;

class ZuDocumentTextCommandValues {
 public:
  // Does not take ownership of the screen, which owns the values.
  explicit ZuDocumentTextCommandValues(const ZuDocumentDefaultViewer& screen);

  // The sum of the amounts of the answers a "Config" topic's property names,
  // as decimal text; "" when no configuration property has that code.
  std::string getConfigPropertyValueWithCode(const std::string& code) const;
  // The text with its commands filled in; with getPaymentAmount a choice
  // shows only the amount after its last "^".
  std::string getTranslatedElementTextFromTextWithCommandsGetPaymentAmount(const std::string& text,
                                                                           bool getPaymentAmount) const;
  // The text of the codes' answers, else of the shown record's values, else
  // of their configuration values, in a unit `maxWidth` wide in the screen's
  // text colour; none when they give no text.
  std::shared_ptr<ZuDocumentTopicSubview> getTopicSubviewForInsertPropertyValueMaxWidthDocumentElementLocation(
      const std::string& insertPropertyValue, float maxWidth, std::int32_t documentElementLocation) const;

 private:
  // The answer's text as a text command shows it.
  std::string commandTextOfAnswer(const ZuDocumentElementInputAnswer& answer, const std::string& code,
                                  bool getPaymentAmount) const;

  const ZuDocumentDefaultViewer* screen_;
};
