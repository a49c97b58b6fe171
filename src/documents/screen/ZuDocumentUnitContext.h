#pragma once
// ZuDocumentUnitContext: what an element unit reads from the document screen
// while it builds, and the one thing it hands back: the link target of a
// button, whose taps the screen answers. The document screen is the context
// of its units; a test gives a unit a small one of its own.
//
//   auto unit = ZuDocumentElementUnit::unitWithElementContextWidth(*element, *screen, page->width());
//
// Main thread only. A unit reads the context only while it is built.

#include <cstdint>
#include <memory>
#include <string>

class UIButton;
class UIColor;
class ZuDocument;
class ZuDocumentManager;
class ZuDocumentViewerStyle;

class ZuDocumentUnitContext {
 public:
  virtual ~ZuDocumentUnitContext() = default;

  // The document shown.
  virtual const std::shared_ptr<ZuDocument>& document() const = 0;
  // The store of the document's downloaded images; none has no images.
  virtual const std::shared_ptr<ZuDocumentManager>& documentManager() const = 0;
  virtual const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle() const = 0;
  // The colour of texts where the element names none.
  virtual const std::shared_ptr<UIColor>& textColor() const = 0;
  // Whether the element stands in a list, indented for its bullet.
  virtual bool listMode() const = 0;
  // The list's type (0 and 2 dots, 1 arrows, 3 a carousel) while in a list.
  virtual std::int32_t listModeType() const = 0;
  // The text with its text commands replaced by their values.
  virtual std::string getTranslatedElementTextFromTextWithCommands(const std::string& text) const = 0;
  // Gives the button the target's number as its tag and has its taps open
  // the target.
  virtual void addLinkButtonWithTarget(UIButton& button, std::string target) = 0;
};
