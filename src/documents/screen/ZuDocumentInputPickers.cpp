/*
 * Shows the date and picture pickers for a document screen and writes what is chosen into the
 * answer store. A picker opens with the property code and the field or image view it serves; on
 * the way back, that view's place decides whether the answer goes into an input-list item or
 * stands by itself. After a stored answer changes, the screen is told the property code so that it
 * can update which elements are visible. Callbacks hold the screen's delegate weakly, since it may
 * be gone by then.
 */
#include "documents/screen/ZuDocumentInputPickers.h"

#include <array>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDateInputUnit.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentImagePicker.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/ZuDocumentInputListSubview.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIViewController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuPickerViewPopup.h"
#include "ui/ZuSupportFunctions.h"

// Keeps just the screen's address, so the screen must outlive any use of this object.
ZuDocumentInputPickers::ZuDocumentInputPickers(ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

void ZuDocumentInputPickers::showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
    std::int32_t type, const std::string& propertyCode,
    const std::optional<std::chrono::system_clock::time_point>& date, std::int64_t textFieldTag) {
  screen_->endEditing(true);
  static constexpr std::array<const char*, 3> kTitles = {"DVSelectDate", "DVSelectTime", "DVSelectDateTime"};
  std::optional<std::string> title;
  // Types 0, 1 and 2 pick the date, time and date-time titles; any other type, such as 3, leaves
  // the popup without a title.
  if (type >= 0 && type < static_cast<std::int32_t>(kTitles.size())) {
    title = ZuVapraSettings::localizedString(kTitles[static_cast<std::size_t>(type)]);
  }
  auto popup = std::make_shared<ZuPickerViewPopup>(title, ZuVapraSettings::localizedString("Cancel"), "OK", type);
  // The code and the tag travel with the popup and are all that leads the confirmed date back to
  // its answer and its field. The tag is narrowed to 32 bits, so field tags have to fit.
  popup->setPropertyCode(propertyCode);
  popup->setMasterTag(static_cast<std::int32_t>(textFieldTag));
  popup->setNeedFooterView(true);
  popup->setConfirmButtonBackgroundColor(screen_->documentViewerStyle()->buttonBackgroundColor());
  popup->setHeaderBackgroundColor(screen_->documentViewerStyle()->buttonBackgroundColor());
  // This object must be owned by a shared_ptr, or the delegate is empty and no confirmation
  // arrives.
  popup->setDelegate(weak_from_this());
  popup->setSelectedDate(date);
  popup->show();
}

void ZuDocumentInputPickers::zupickerViewDidConfirmWithDate(ZuPickerViewPopup& popup,
                                                            std::chrono::system_clock::time_point date) {
  // Only the editors' fields are looked at: other views of the screen
  // (link buttons, areas, an input list's rows) carry tags of their own.
  std::shared_ptr<TextFieldValidator> field;
  // Searches depth first, as fields of list items lie several views down, and stops at the first
  // field with the tag. Tags therefore have to be unique among the editors of all pages.
  std::function<void(const std::shared_ptr<UIView>&)> find = [&](const std::shared_ptr<UIView>& view) {
    if (field) return;
    auto candidate = std::dynamic_pointer_cast<TextFieldValidator>(view);
    if (candidate && candidate->tag() == popup.masterTag()) {
      field = candidate;
      return;
    }
    for (const auto& child : view->subviews()) find(child);
  };
  for (const auto& units : screen_->topicSubviews()) {
    for (const auto& unit : units) find(unit);
  }
  if (field) field->setText(ZuDocumentDateInputUnit::textOfDateForPickerType(date, popup.pickerViewType()));
  const std::string code = popup.propertyCode().value_or("");
  const auto& answerStore = screen_->answerStore();
  // Without a store the field still shows the date, but nothing is kept.
  if (!answerStore) return;
  // A field of an input-list item writes into its item.
  const ZuDocumentAnswerStore::Handler handler =
      field ? ZuDocumentInputListSubview::inputListPositionOfView(*field) : std::nullopt;
  std::weak_ptr<ZuDocumentInputDelegate> delegate = screen_->inputDelegate();
  answerStore->setDateValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(date, code, handler, [delegate, code] {
    if (auto screen = delegate.lock()) screen->setElementVisibilitiesWithPropertyCode(code);
  });
}

void ZuDocumentInputPickers::showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
    std::int32_t sourceType, const std::string& propertyCode, std::int32_t maximumLength,
    const std::shared_ptr<UIImageView>& imageView, std::function<void()> onFinished) {
  auto host = screen_->host();
  if (!host) return;
  // A call while a picker is still held drops that picker and opens nothing; the next call can
  // open a new one.
  if (imagePicker_) {
    imagePicker_.reset();
    return;
  }
  const auto source = static_cast<UIImagePickerControllerSourceType>(sourceType);
  // Checked before a picker is made, so the screen is not marked as showing a modal view when none
  // will appear.
  if (!UIImagePickerController::isSourceTypeAvailable(source)) {
    ZuSupportFunctions::showAlertWithTitleAndText("", "Uw toestel heeft geen camera");
    return;
  }
  std::weak_ptr<ZuDocumentInputDelegate> delegate = screen_->inputDelegate();
  auto store = std::weak_ptr<ZuDocumentAnswerStore>(screen_->answerStore());
  // The item's position is worked out when the picture arrives, from where the image view then
  // stands, so an index that shifted meanwhile is not used. If the store or the view is gone, the
  // picture is dropped.
  auto onPicture = [store, delegate, propertyCode, view = std::weak_ptr<UIImageView>(imageView)](const Bytes& jpeg) {
    auto answers = store.lock();
    auto shown = view.lock();
    if (!answers || !shown) return;
    answers->setDataValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
        jpeg, propertyCode, ZuDocumentInputListSubview::inputListPositionOfView(*shown), [delegate, propertyCode] {
          if (auto screen = delegate.lock()) screen->setElementVisibilitiesWithPropertyCode(propertyCode);
        });
  };
  // The closing callback holds this object weakly, because this object owns the picker and a
  // strong hold would keep both alive.
  imagePicker_ = std::make_shared<ZuDocumentImagePicker>(imageView, maximumLength, std::move(onFinished),
                                                         std::move(onPicture), [weak = weak_from_this()] {
                                                           auto self = weak.lock();
                                                           if (!self) return;
                                                           self->screen_->setShowingModalViewController(false);
                                                           // Comes last, since letting go of the picker may
                                                           // destroy the callback that is running.
                                                           self->imagePicker_.reset();
                                                         });
  screen_->setShowingModalViewController(true);
  imagePicker_->presentFromViewControllerWithSourceType(host, source);
}
