#pragma once
// ZuDocumentImageInputUnit: the editor of an image input (kind 11): the
// answer's picture (JPEG bytes) centred in the width less 30, at full width
// and 9:16 (view format 0), circular (2) or square (others), with an edit
// button on its corner. A tap offers an action sheet: choose a photo, take
// one with the camera, and, when the input had a picture as the page was
// built, show it full screen or delete it. The screen's picker stores the
// chosen picture; a deletion asks first and clears the answer. A read-only
// input shows its picture (full screen on a tap with view mode 1), or,
// without one, by its default representation the default profile picture
// (0) or the text "DVInputImageEmpty" (1).
//
//   auto editor = ZuDocumentImageInputUnit::addInputImageToViewElementProperty(element, property, *screen, 320);
//   ZuUIDriver::tap(editor->control());   // the action sheet
//
// The drawing canvas (input mode 1) is ZuDocumentCanvasInputUnit. Pictures
// the server keeps (a record's image, a user picture) are not built: such an
// input shows the default picture. Main thread only.

#include <memory>
#include <optional>

#include "documents/screen/ZuDocumentInputUnit.h"
#include "platform/foundation/Bytes.h"

class UIButton;
class UIImage;
class UIImageView;
class ZuFAB;

class ZuDocumentImageInputUnit : public ZuDocumentInputUnit {
 public:
  static constexpr std::int32_t kDefaultMaximumLength = 1024;

  static std::shared_ptr<ZuDocumentImageInputUnit> addInputImageToViewElementProperty(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width);
  // Use addInputImageToViewElementProperty, which also wires the tap.
  ZuDocumentImageInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                           const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                           CGFloat width);

  // The transparent button over the whole input.
  std::shared_ptr<UIView> control() const override;
  // None for a read-only input without a picture.
  const std::shared_ptr<UIImageView>& pictureView() const { return pictureView_; }
  // None unless editable.
  const std::shared_ptr<ZuFAB>& editButton() const { return editButton_; }
  std::int32_t maximumLength() const { return maximumLength_; }

 private:
  void tapped();
  void pickWithSourceType(std::int32_t sourceType);
  void confirmDelete();
  // Format 0 keeps the edit button on the covered part's right edge.
  void placeEditButton();

  bool readOnly_;
  std::int32_t viewFormat_;
  std::int32_t viewMode_;
  std::int32_t maximumLength_;
  // The answer's bytes as the page was built: what preview shows.
  std::optional<Bytes> builtData_;
  bool hadContent_;
  std::shared_ptr<UIImageView> pictureView_;
  std::shared_ptr<ZuFAB> editButton_;
  std::shared_ptr<UIButton> button_;
};
