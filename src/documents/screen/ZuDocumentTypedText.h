#pragma once
// ZuDocumentTypedText: the text being typed into one of the document
// screen's inputs while its pages are rebuilt. It is the person's answer:
// the field's own end of editing stores it before its page goes, and the
// rebuilt input of the same code and input-list place shows it.
//
//   auto typed = ZuDocumentTypedText::typedTextInputInView(*screen);
//   screen->endEditing(true);
//   if (typed) typed->readText();
//   ... rebuild ...
//   if (typed) typed->showInView(*screen);
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "documents/ZuDocumentAnswerStore.h"

class UIView;

class ZuDocumentTypedText {
 public:
  // The focused text field or text view of an input inside the view; none
  // when nothing of it is being typed in.
  static std::optional<ZuDocumentTypedText> typedTextInputInView(const UIView& view);
  // Takes what the input shows now.
  void readText();
  // Shows the text in the input of the same code and place inside the view.
  void showInView(const UIView& view) const;

 private:
  ZuDocumentTypedText(std::string propertyCode, ZuDocumentAnswerStore::Handler position, std::shared_ptr<UIView> input);
  static std::optional<std::string> textOfInput(const UIView& input);

  std::string propertyCode_;
  ZuDocumentAnswerStore::Handler position_;
  std::shared_ptr<UIView> input_;
  std::optional<std::string> text_;
};
