/*
 * Lets a person record, replay and delete a video as the answer to a document input. The factory
 * decides whether the input appears at all, and building gives the player its data, file path and
 * two callbacks, for recording and for deleting. Recording pushes a recorder screen whose result
 * comes back to the unit; deleting goes through a confirmation. Both then update the player, refit
 * the unit's height to it and write the answer, and the callbacks hold the unit weakly because it
 * may be gone by the time they run.
 */
#include "documents/screen/ZuDocumentVideoInputUnit.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/media/ZuDocumentVideoPlayerView.h"
#include "documents/media/ZuDocumentVideoRecorderController.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/ZuDocumentInputLabelUnit.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/foundation/ZuUUID.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "runtime/ZuFiles.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr const char* kVideoType = "VideoType";

// The other button's action is moved into its handler and runs only when that button is tapped;
// the cancel button has no handler, so cancelling changes nothing.
std::shared_ptr<UIAlertController> videoAlert(const std::string& message, const std::string& other,
                                              std::function<void()> onOther) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle("", message, UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler("Annuleren", UIAlertActionStyle::Cancel, nullptr));
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      other, UIAlertActionStyle::Default, [onOther = std::move(onOther)](UIAlertAction&) { onOther(); }));
  return alert;
}

}  // namespace

ZuDocumentInputUnit::Units ZuDocumentVideoInputUnit::addInputVideoToViewElementProperty(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  auto answer = context.getInputAnswerWithDocumentPropertyCodeTopicIndex(property->documentPropertyCode(),
                                                                         context.topicIndex());
  const bool hasVideo = answer && answer->inputAnswerValueAsData();
  // A read-only input without a video has nothing to show or record, so it yields no units, not
  // even its label.
  if (!hasVideo && context.getDocumentPropertyDisplayModeWithDocumentProperty(property.get()) == ZuDocumentInputContext::kReadOnly) {
    return {};
  }
  Units units;
  // Any position but 0 gets a label unit, placed in the list ahead of the video unit.
  if (property->documentPropertyLabelPosition() != 0) {
    units.push_back(ZuDocumentInputLabelUnit::addInputTopLabelWithNameViewElementDocumentProperty(*element, *property,
                                                                                                  context, width));
  }
  auto unit = std::make_shared<ZuDocumentVideoInputUnit>(element, property, context, width);
  // Building is a step of its own because it calls shared_from_this, which works only once a
  // shared pointer owns the unit, so not in the constructor.
  unit->build(context);
  units.push_back(unit);
  return units;
}

ZuDocumentVideoInputUnit::ZuDocumentVideoInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                   const std::shared_ptr<ZuDocumentProperty>& property,
                                                   ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentInputUnit(element, property, context, width) {
  const std::string& settings = property->documentPropertyValue();
  // -1 stands for a limit that is not set, and both limits go to the recorder as they are.
  maximumDuration_ = ZuDocumentInputSettings::integerSetting(settings, kVideoType, "VideoTypeMaximumDuration", -1);
  // The length counts only without a duration.
  if (maximumDuration_ == -1) {
    maximumLength_ = ZuDocumentInputSettings::integerSetting(settings, kVideoType, "VideoTypeMaximumLength", -1);
  }
}

void ZuDocumentVideoInputUnit::build(ZuDocumentInputContext& context) {
  const auto& answer = existingAnswer();
  std::string name;
  // A stored answer names the file by its binary id and version: code "film", id 42 and version 3
  // give "film_42_3.mp4". Without one, the document's folder id and version are used, as in
  // "D7_film_2.mp4".
  if (answer && answer->inputAnswerBinaryValue() && !answer->inputAnswerBinaryValue()->empty()) {
    auto descriptor = answer->getBinaryValueDict();
    name = propertyCode() + "_" + descriptor["binaryid"] + "_" + std::to_string(NSString::intValue(descriptor["binaryversion"]));
  } else if (const auto& document = context.document()) {
    name = document->folderDocumentId() + "_" + propertyCode() + "_" + std::to_string(document->documentVersionNumber());
  }
  name += ".mp4";
  // Server texts name the file: one unsafe as a file name is not used.
  if (!ZuFiles::isUsableName(name)) name = ZuUUID::randomString() + ".mp4";
  // The name is joined on without a separator, so the directory text has to end in one. The
  // directory is created before the player receives the path.
  videoFilePath_ = NSTemporaryDirectory() + name;
  NSData::createPrivateDirectory(NSTemporaryDirectory());

  const CGFloat W = availableWidth();
  // The unit owns the player and the player keeps these callbacks; a shared pointer in them would
  // form a cycle and neither would be freed.
  std::weak_ptr<ZuDocumentVideoInputUnit> weak = std::static_pointer_cast<ZuDocumentVideoInputUnit>(shared_from_this());
  // The height of 1.25 times the width is only a starting frame, 362.5 for a width of 290; the
  // unit takes the player's own height after it is built.
  player_ = std::make_shared<ZuDocumentVideoPlayerView>(
      CGRect{0, 0, W, W * 1.25}, answer ? answer->inputAnswerValueAsData() : std::nullopt, videoFilePath_,
      effectiveDisplayMode() == ZuDocumentInputContext::kReadOnly, nullptr, nullptr,
      [weak] {
        if (auto self = weak.lock()) self->record();
      },
      [weak] {
        if (auto self = weak.lock()) self->confirmDelete();
      });
  player_->setTag(inputTag());
  player_->build();
  addSubview(player_);
  fitToPlayer();
  storeAnswerWithValue(std::nullopt, context);
}

std::shared_ptr<UIView> ZuDocumentVideoInputUnit::control() const { return player_; }

// Call this after each change to the player's content. The screen is asked to lay out again only
// when the height really changed, and a screen that is already gone is skipped.
void ZuDocumentVideoInputUnit::fitToPlayer() {
  const CGFloat before = height();
  setHeight(player_->height());
  // The rows that come and go with a video move what stands below, and the
  // page's scrolling must reach them.
  if (height() == before) return;
  if (auto screen = delegate_.lock()) screen->setElementVisibilities();
}

void ZuDocumentVideoInputUnit::record() {
  auto screen = delegate_.lock();
  auto host = screen ? screen->hostViewController() : nullptr;
  // The recorder is pushed on the host's navigation controller, so without a screen, host or
  // controller the tap does nothing.
  if (!host || !host->navigationController()) return;
  screen->endEditing();
  const auto access = ZuDeviceMedia::shared()->cameraAuthorizationStatus();
  // Only a refusal stops here, with an alert that offers the settings. A person who has not been
  // asked yet goes on to the recorder.
  if (access == ZuDeviceMedia::AuthorizationStatus::Restricted || access == ZuDeviceMedia::AuthorizationStatus::Denied) {
    ZuSupportFunctions::presentAlert(videoAlert(kNoCameraAccess, "Instellingen", [] {
      UIApplication::sharedApplication()->openURL(UIApplicationOpenSettingsURLString);
    }));
    return;
  }
  // Reached only once the recorder is certain to open, so a refused camera leaves playing videos
  // alone.
  screen->pauseVideos(false);
  std::weak_ptr<ZuDocumentVideoInputUnit> weak = std::static_pointer_cast<ZuDocumentVideoInputUnit>(shared_from_this());
  host->navigationController()->pushViewControllerAnimated(
      std::make_shared<ZuDocumentVideoRecorderController>(maximumLength_, maximumDuration_,
                                                          [weak](const std::optional<std::string>& moviePath) {
                                                            if (auto self = weak.lock()) self->recorded(moviePath);
                                                          }),
      true);
}

// No path means that nothing was recorded, and the present video and answer stay. With readable
// bytes the player is updated first and the answer written after; otherwise the player gets the
// path and no answer is written.
void ZuDocumentVideoInputUnit::recorded(const std::optional<std::string>& moviePath) {
  ZuSystemLog::write("Recording URL: " + moviePath.value_or("(none)"));
  if (!moviePath) return;
  auto bytes = NSData::dataWithContentsOfFile(*moviePath);
  if (!bytes) {
    player_->updateVideoWithUrl(*moviePath);
    return fitToPlayer();
  }
  player_->updateVideoWithData(*bytes);
  fitToPlayer();
  writeDataValue(*bytes, std::nullopt, visibilityCompletion(true));
}

void ZuDocumentVideoInputUnit::confirmDelete() {
  if (auto screen = delegate_.lock()) screen->endEditing();
  std::weak_ptr<ZuDocumentVideoInputUnit> weak = std::static_pointer_cast<ZuDocumentVideoInputUnit>(shared_from_this());
  ZuSupportFunctions::presentAlert(videoAlert(kDeleteConfirmation, "Verwijderen", [weak] {
    auto self = weak.lock();
    if (!self) return;
    // Fetched while the unit is held, so the completion below can still run it when the unit has
    // gone in the meantime.
    auto afterRules = self->visibilityCompletion(true);
    // The player is cleared in the completion, not before, so the video stays visible until the
    // write reports back. The unit is locked again there because the write may finish later.
    self->writeDataValue(std::nullopt, std::nullopt, [weak, afterRules] {
      if (auto deleted = weak.lock()) {
        // The player drops its video before the refit, which reads the player's new height.
        deleted->player_->videoDeleted();
        deleted->fitToPlayer();
      }
      afterRules();
    });
  }));
}
