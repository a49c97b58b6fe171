#pragma once
// ZuDocumentRecordEditor: the record a document screen shows. A form opened
// on a record (or on the user's property sheet) shows the record's values
// as its answers and writes them back as the record's Set, the sheet's Set
// or, for a new record, a Create; the editor reads and writes them, runs
// the refresh rules and guards the back step of a screen that shows a
// record.
//
//   auto& records = screen->recordEditor();
//   records.setFolderDocumentObjectId("{record}");     // reads the values
//   records.setFolderDocumentObjectPropertyValuesWithRuleCodeOnFinished(std::nullopt, done);
//
// Main thread only; lives exactly as long as its screen, whose answers,
// style, loading view and record manager it works with. Replies that
// arrive after the screen has gone do nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"

class ZuDocumentDefaultViewer;
class ZuDocumentElementInputAnswer;
class ZuFolderDocumentObjectPropertyValue;

class ZuDocumentRecordEditor {
 public:
  using PropertyValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;
  // The input kind that asks for the values of every kind.
  static constexpr std::int32_t kAllInputKinds = 99999;

  // Does not take ownership of the screen, which owns the editor.
  explicit ZuDocumentRecordEditor(ZuDocumentDefaultViewer& screen);

  // --- Reading -------------------------------------------------------------
  // Stores the record id and reads its values: the style's values at once
  // when it has some and forbids the read, else the record manager's.
  void setFolderDocumentObjectId(std::optional<std::string> folderDocumentObjectId);
  const std::optional<std::string>& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  // Whether the screen shows a record (an id that is not empty).
  bool hasFolderDocumentObject() const { return folderDocumentObjectId_ && !folderDocumentObjectId_->empty(); }
  const PropertyValues& folderDocumentObjectPropertyValues() const { return folderDocumentObjectPropertyValues_; }
  std::int64_t folderDocumentObjectVersionNumber() const { return folderDocumentObjectVersionNumber_; }
  // The value of the first record value of that code, none without one.
  std::optional<std::string> valueOfPropertyCode(const std::string& code) const;
  // Reads the record's values (the sheet's for a property sheet); after a
  // save (isInitialized) the document's own refresh rule is skipped.
  void getFolderDocumentObjectPropertyValuesWithIsInitialized(bool isInitialized);
  // A record that no longer exists closes the screen; other failures only
  // show a pending topic. Values replace the answers when forced, newer,
  // or when nothing has been answered yet; else they are only kept.
  void onGetFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValuesExceptionNewVersion(
      const PropertyValues& values, const std::optional<ZuException>& exception, bool newVersion);
  // Shows the topic a save asked for, once.
  void goToPendingTopic();

  // --- Values to write -----------------------------------------------------
  // The values to write: ("FolderDocumentObjectParentId", id) first when the
  // style names a parent, then the record's values with the answers' texts,
  // then the shown inputs the record lacks (kAllInputKinds: every kind).
  PropertyValues getAllFolderDocumentObjectPropertyValues() const {
    return getAllFolderDocumentObjectPropertyValuesWithDocumentPropertyType(kAllInputKinds);
  }
  PropertyValues getAllFolderDocumentObjectPropertyValuesWithDocumentPropertyType(
      std::int32_t documentPropertyType) const;
  // The rows of an input-list answer, numbered "1", "2", ... each holding
  // its answers (and their rows in turn).
  static PropertyValues getFolderDocumentObjectPropertyValuesWithInputAnswer(
      const ZuDocumentElementInputAnswer& answer);
  // ("FolderDocumentObjectParentId", id) when the style names a parent.
  PropertyValues getDefaultRefreshRuleProperties() const;
  // Each value (code and text) replaces the first of its code, or is added.
  void updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(const PropertyValues& values);

  // --- Writing and creating ------------------------------------------------
  // Once every edit is written and the answers are valid, writes the values
  // (the sheet's Set for a property sheet without rule) and then closes the
  // screen, or reads the record again and shows the topic (a visible index,
  // -1 none). A failure shows the rule's reason or
  // "DVSetFolderDocumentObjectFailed" and keeps the answers. The completion
  // runs unless the screen closes; at once, sending nothing, without a
  // record id on a form that is not a property sheet.
  void setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(
      std::int32_t topicIndex, bool closeDocument, const std::optional<std::string>& ruleCode,
      std::function<void()> onFinished);
  void setFolderDocumentObjectPropertyValuesWithRuleCodeOnFinished(const std::optional<std::string>& ruleCode,
                                                                   std::function<void()> onFinished) {
    setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(-1, false, ruleCode,
                                                                                     std::move(onFinished));
  }
  void setFolderDocumentObjectPropertyValuesAndCloseDocumentWithRuleCodeOnFinished(
      const std::optional<std::string>& ruleCode, std::function<void()> onFinished) {
    setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(-1, true, ruleCode,
                                                                                     std::move(onFinished));
  }
  void setFolderDocumentObjectPropertyValuesAndGoToTopicRuleCodeOnFinished(std::int32_t topicIndex,
                                                                           const std::optional<std::string>& ruleCode,
                                                                           std::function<void()> onFinished) {
    setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(topicIndex, false, ruleCode,
                                                                                     std::move(onFinished));
  }
  // Once every edit is written and the answers are valid, creates a record
  // from the values in the style's folder, shows the success banner, empties
  // the answers and closes; a failure shows the rule's reason or the
  // style's failure text and keeps the answers. The element name is unused.
  void createFolderDocumentObjectWithRuleCodeElementNameOnFinished(const std::optional<std::string>& ruleCode,
                                                                   const std::string& elementName,
                                                                   std::function<void()> onFinished);
  // Runs the server's rule over the values to write and shows what it
  // computes; a failed rule changes nothing, so unsaved edits stay.
  void performRefreshRuleWithRefreshRuleCode(const std::optional<std::string>& refreshRuleCode);

  // --- Checks and leaving --------------------------------------------------
  // NO when a shown text-like answer with a text fails its field's
  // validator; checks nothing else and shows nothing.
  bool hasValidConstraints();
  // The back guard of a screen that shows a record: the save on leaving,
  // or the question whether to keep the answers in the history. An edit
  // the disk refused sends nothing: the person is told and stays with it.
  bool navigationShouldPopWithFolderDocumentObject();
  // Set by a back tap that saves: the screen closes once the save is done.
  bool closeDocumentAfterSave() const { return closeDocumentAfterSave_; }
  void setCloseDocumentAfterSave(bool closeDocumentAfterSave) { closeDocumentAfterSave_ = closeDocumentAfterSave; }

  // The screen let go of everything: no record, no values.
  void reset();

 private:
  void onSetFolderDocumentObjectPropertyValuesWithExceptionGoToTopicCloseDocumentRuleCodeOnFinished(
      const std::optional<ZuException>& exception, std::int32_t topicIndex, bool closeDocument,
      const std::function<void()>& onFinished);
  // The property sheet's Set for a sheet without rule, else the record's.
  void writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
      const PropertyValues& values, const std::optional<std::string>& ruleCode,
      std::function<void(const std::optional<std::string>&, const std::optional<ZuException>&)> onWritten);
  void updateUserDefaultsDocumentWithFolderDocumentObjectPropertyValues(const PropertyValues& values);
  void showSaveToHistoricDocumentsAlert();

  ZuDocumentDefaultViewer* screen_;
  std::optional<std::string> folderDocumentObjectId_;
  PropertyValues folderDocumentObjectPropertyValues_;
  std::int32_t setFolderDocumentObjectGoToTopicIndex_ = -1;
  std::int64_t folderDocumentObjectVersionNumber_ = 0;
  bool hasSavedFolderDocumentObjects_ = false;
  bool closeDocumentAfterSave_ = false;
  // The save of a leave is on its way: a further back tap or stored edit
  // waits for it rather than writing the record again.
  bool leavingSaveRunning_ = false;
};
