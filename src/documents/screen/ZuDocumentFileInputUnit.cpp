/*
 * Connects the upload row's open, pick and delete actions to the preview, the system picker and
 * the answer store. One file is held as two answers: the bytes under the property's code and the
 * name under a code derived from it. A change goes to the bytes first; the name's answer and the
 * row follow in the completion of that write, and then the height and visibility rules. The
 * callbacks hold the unit weakly, since a picker, alert or pending write can outlast the page.
 */
#include "documents/screen/ZuDocumentFileInputUnit.h"

#include <filesystem>
#include <utility>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentFileUploadView.h"
#include "documents/components/ZuDocumentPickerViewController.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "platform/foundation/NSData.h"
#include "platform/uikit/UIAlertController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

// Property "Attachment" gives "Attachment_FileName". Reading, filing, storing and removing the
// name all go through here; with another suffix, names already stored would no longer be found.
std::string ZuDocumentFileInputUnit::fileNameCodeOfPropertyCode(const std::string& propertyCode) {
  return propertyCode + "_FileName";
}

// Only the last extension counts: "/in/Report.pages.zip" has extension ".zip" and stem
// "Report.pages", which ends in "pages" and is returned. "Archive.zip" matches no ending and keeps
// its full name. The comparison is case-sensitive, so a name in ".ZIP" is returned as it is.
std::string ZuDocumentFileInputUnit::fileNameOfPickedPath(const std::string& path) {
  const std::filesystem::path picked(path);
  std::string name = picked.filename().string();
  if (picked.extension() != ".zip") return name;
  const std::string package = picked.stem().string();
  for (const char* suffix : {"pages", "numbers", "key"}) {
    const std::string ending(suffix);
    // The length is tested first, because for a shorter stem the unsigned subtraction would wrap
    // round and compare would throw.
    if (package.size() >= ending.size() && package.compare(package.size() - ending.size(), ending.size(), ending) == 0) {
      return package;
    }
  }
  return name;
}

bool ZuDocumentFileInputUnit::fileSizeFitsLimit(std::size_t size, std::int32_t maximumLength) {
  // The division drops a started KiB: 103423 / 1024 is 100 and fits a limit of 100, while 103424 /
  // 1024 is 101 and does not. Limits below 1 are settled first, so the cast never sees a negative
  // number.
  return maximumLength < 1 || static_cast<std::size_t>(maximumLength) >= size / 1024;
}

std::shared_ptr<ZuDocumentFileInputUnit> ZuDocumentFileInputUnit::addInputFileToViewElementProperty(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  const std::string& code = property->documentPropertyCode();
  auto answer = context.getInputAnswerWithDocumentPropertyCodeTopicIndex(code, context.topicIndex());
  std::optional<Bytes> fileData = answer ? answer->inputAnswerValueAsData() : std::nullopt;
  std::optional<std::string> fileName;
  if (auto nameAnswer =
          context.getInputAnswerWithDocumentPropertyCodeTopicIndex(fileNameCodeOfPropertyCode(code), context.topicIndex())) {
    fileName = nameAnswer->inputAnswerValue();
  }
  // Decided before a unit exists, so an input with nothing to show takes no input number and files
  // no empty answers.
  if (!fileData &&
      context.getDocumentPropertyDisplayModeWithDocumentProperty(property.get()) == ZuDocumentInputContext::kReadOnly) {
    return nullptr;
  }
  // Construction and build are separate steps because build calls shared_from_this, which throws
  // until a shared_ptr owns the object.
  auto unit = std::make_shared<ZuDocumentFileInputUnit>(element, property, context, width);
  unit->build(element, property, context, std::move(fileData), std::move(fileName));
  return unit;
}

ZuDocumentFileInputUnit::ZuDocumentFileInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                 const std::shared_ptr<ZuDocumentProperty>& property,
                                                 ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentInputUnit(element, property, context, width),
      maximumLength_(ZuDocumentInputSettings::integerSetting(property->documentPropertyValue(), "FileType",
                                                             "FileTypeMaximumLength", 0)) {}

void ZuDocumentFileInputUnit::build(const std::shared_ptr<ZuDocumentElement>& element,
                                    const std::shared_ptr<ZuDocumentProperty>& property,
                                    ZuDocumentInputContext& context, std::optional<Bytes> fileData,
                                    std::optional<std::string> fileName) {
  std::weak_ptr<ZuDocumentFileInputUnit> unit = std::static_pointer_cast<ZuDocumentFileInputUnit>(shared_from_this());
  // Wraps a member function as a callback that does nothing once the unit is gone. The unit owns
  // the row, so strong references in the row's callbacks would keep both alive for good.
  const auto run = [unit](void (ZuDocumentFileInputUnit::*action)()) {
    return [unit, action] {
      if (auto self = unit.lock()) ((*self).*action)();
    };
  };
  uploadView_ = ZuDocumentFileUploadView::initWithFrameFileDataFileNameViewModeOnOpenOnModifyOnDelete(
      {0, 0, availableWidth(), 0}, std::move(fileData), std::move(fileName), isReadOnly(),
      run(&ZuDocumentFileInputUnit::openFile), run(&ZuDocumentFileInputUnit::pickFile),
      run(&ZuDocumentFileInputUnit::confirmDelete));
  setClipsToBounds(true);
  // The row is created with height 0 and sets its own; the unit takes it over here and again after
  // each change.
  setHeight(uploadView_->frame().height());
  addSubview(uploadView_);

  const bool inList = context.activeInputListPosition().has_value();
  storeAnswerWithValue(std::nullopt, context);
  auto store = answerStore_.lock();
  const std::string nameCode = fileNameCodeOfPropertyCode(propertyCode());
  // An existing name answer is left alone, so building the page again keeps the stored name.
  // Within an input list no name answer is filed here.
  if (store && !inList && !store->hasAnswerWithPropertyTypeCode(nameCode)) {
    store->addAnswer(std::make_shared<ZuDocumentElementInputAnswer>(
        nameCode, context.topicIndex(), inputTag(), property->documentPropertyRequirementType(),
        property->documentPropertyType(), property->documentPropertyName(), element, property));
  }
}

std::shared_ptr<UIView> ZuDocumentFileInputUnit::control() const { return uploadView_; }

void ZuDocumentFileInputUnit::openFile() {
  auto screen = delegate_.lock();
  if (!screen || !uploadView_->fileData()) return;
  screen->previewFileWithFileDataFileName(*uploadView_->fileData(), uploadView_->fileName().value_or(""));
}

void ZuDocumentFileInputUnit::pickFile() {
  auto screen = delegate_.lock();
  if (!screen) return;
  screen->endEditing();
  std::weak_ptr<ZuDocumentFileInputUnit> unit = std::static_pointer_cast<ZuDocumentFileInputUnit>(shared_from_this());
  // Import mode hands the app a copy of the chosen file, not the original. The picker may report
  // after the page has gone, in which case the path is ignored.
  screen->presentModalViewController(ZuDocumentPickerViewController::initWithDocumentTypesInModeOnDocumentSelected(
      {"public.content"}, UIDocumentPickerMode::Import, [unit](const std::string& path) {
        if (auto self = unit.lock()) self->pickedDocumentAtPath(path);
      }));
}

void ZuDocumentFileInputUnit::pickedDocumentAtPath(const std::string& path) {
  const std::string name = fileNameOfPickedPath(path);
  const std::optional<Bytes> data = NSData::dataWithContentsOfFile(path);
  // Missing data is tested first, so the size is read only from a file that was loaded. The same
  // test then picks the message: with data present, only the limit can have failed.
  if (!data || !fileSizeFitsLimit(data->size(), maximumLength_)) {
    ZuSupportFunctions::showAlertWithTitleAndText(
        "", ZuVapraSettings::localizedString(data ? "DVInputFileSizeLimitExceeded" : "DVInputFileSaveFailed"));
    return;
  }
  std::weak_ptr<ZuDocumentFileInputUnit> unit = std::static_pointer_cast<ZuDocumentFileInputUnit>(shared_from_this());
  // The completion may run after this method returns, so it takes its own copies of the name and
  // bytes. It needs the bytes twice, to compare with the store and to update the row.
  writeDataValue(data, name, changedCompletion([unit, name, bytes = *data] {
                   auto self = unit.lock();
                   if (!self) return;
                   ZuDocumentAnswerStore::Handler handler;
                   auto store = self->answerStore_.lock();
                   if (!store || !self->handlerFinder()(handler)) return;
                   // A write the disk refused leaves the answer as it was:
                   // the name follows only bytes that were stored.
                   if (!handler) {
                     auto stored = store->getAnswerWithPropertyTypeCode(self->propertyCode());
                     // An answer without a value also counts as different, since an empty optional
                     // never equals bytes. If 5 old bytes are still stored after a pick of 7, the
                     // alert appears and the old name stays.
                     if (!stored || stored->inputAnswerValueAsData() != bytes) {
                       ZuSupportFunctions::showAlertWithTitleAndText(
                           "", ZuVapraSettings::localizedString("DVInputFileSaveFailed"));
                       return;
                     }
                   }
                   // The name is written only now that the bytes have passed the check; in the
                   // other order a failed write could leave the new name beside the old file.
                   store->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
                       name, fileNameCodeOfPropertyCode(self->propertyCode()), handler, nullptr);
                   // Has to happen before this completion ends, because changedCompletion reads
                   // the row's height right after it.
                   self->uploadView_->updateFileWithFileNameFileData(name, bytes);
                 }));
}

// Nothing is changed until the second button is tapped; the cancel action has no handler.
void ZuDocumentFileInputUnit::confirmDelete() {
  if (auto screen = delegate_.lock()) screen->endEditing();
  std::weak_ptr<ZuDocumentFileInputUnit> unit = std::static_pointer_cast<ZuDocumentFileInputUnit>(shared_from_this());
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", "Weet u zeker dat u uw gekozen bestand wilt verwijderen?", UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler("Annuleren", UIAlertActionStyle::Cancel, nullptr));
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      "Verwijderen", UIAlertActionStyle::Default, [unit](UIAlertAction&) {
        auto self = unit.lock();
        if (!self) return;
        // The two empty values clear the bytes and their display text. The inner callback locks
        // the unit again, because the page can close between the tap and the end of the write.
        self->writeDataValue(std::nullopt, std::nullopt, self->changedCompletion([unit] {
          auto deleted = unit.lock();
          if (!deleted) return;
          if (auto store = deleted->answerStore_.lock()) {
            // Unlike a new input, which has an empty name answer, a deleted file leaves none.
            store->removeAnswerWithPropertyTypeCode(fileNameCodeOfPropertyCode(deleted->propertyCode()));
          }
          deleted->uploadView_->fileDeleted();
        }));
      }));
  ZuSupportFunctions::presentAlert(alert);
}

// Wraps the work that follows a write in a fixed order: beforeRules updates the answers and the
// row, the unit takes the row's new height, and the rules run last, so they work with the finished
// state. The rules callback is created at once, not when the write ends.
std::function<void()> ZuDocumentFileInputUnit::changedCompletion(std::function<void()> beforeRules) const {
  return [unit = std::weak_ptr<const ZuDocumentFileInputUnit>(
              std::static_pointer_cast<const ZuDocumentFileInputUnit>(shared_from_this())),
          beforeRules = std::move(beforeRules), rules = visibilityCompletion(true)] {
    // This method is const, so shared_from_this gives a pointer to const; the cast lets the
    // callback set the height.
    auto self = std::const_pointer_cast<ZuDocumentFileInputUnit>(unit.lock());
    if (!self) return;
    // Returning early from beforeRules, as after a refused write, does not stop the steps below:
    // the height is set again and the rules still run.
    beforeRules();
    self->setHeight(self->uploadView_->frame().height());
    rules();
  };
}
