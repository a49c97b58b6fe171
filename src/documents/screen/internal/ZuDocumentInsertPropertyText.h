#pragma once
// ZuDocumentInsertPropertyText: the text an insert-property element shows
// for its codes ("Street, City"), and the unit that shows it. The answers of
// the codes come first, each after one blank; a code without an answer
// takes the shown record's value of that code, without a blank.
//
//   auto text = ZuDocumentInsertPropertyText::textOfCodes("Street, City", *store, recordValues);
//   auto unit = ZuDocumentInsertPropertyText::unitWithTextMaxWidthTextColorListMode(text, 300, black, false, 1);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/CGGeometry.h"

class UIColor;
class UITextViewDelegate;
class ZuDocumentAnswerStore;
class ZuDocumentTopicSubview;
class ZuFolderDocumentObjectPropertyValue;

namespace ZuDocumentInsertPropertyText {

using RecordValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;

// The codes of a code text: split at "," and trimmed; empty pieces dropped.
std::vector<std::string> codesOf(const std::string& codeText);
// The text of the codes' answers (display value, else the value by the
// answer's input kind: date, date-time and time in the house formats) and,
// for a code without an answer, the record's value. "" when none of them
// gives a text; a store of none gives no answers.
std::string textOfCodes(const std::string& codeText, ZuDocumentAnswerStore* answerStore,
                        const RecordValues& recordValues);
// A read-only text unit (element type 9) of the text at y 0, laid out for
// `maxWidth`, indented for a bullet in list mode, its links' taps going to
// `linkDelegate`; none for an empty text.
std::shared_ptr<ZuDocumentTopicSubview> unitWithTextMaxWidthTextColorListMode(const std::string& text,
                                                                            CGFloat maxWidth,
                                                                            const std::shared_ptr<UIColor>& textColor,
                                                                            bool listMode, std::int32_t location,
                                                                            std::weak_ptr<UITextViewDelegate> linkDelegate);

}  // namespace ZuDocumentInsertPropertyText
