// The multi-select editors: which form the settings pick, the list form's
// rows and the popup form's line and popups, driven as a person would.

#include "documents/screen/ZuDocumentMultiSelectInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/components/ZuDocumentMultipleSelectPopupView.h"
#include "documents/components/ZuDocumentQueryByRulePopupView.h"
#include "documents/components/testing/ZuScriptedSearchItemSource.h"
#include "documents/components/ZuDocumentButton.h"
#include "documents/components/ZuDocumentButtonList.h"
#include "documents/components/ZuDocumentInfoButton.h"
#include "documents/components/ZuDocumentMultipleSelectImageButton.h"
#include "documents/screen/ZuDocumentInputLabelUnit.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/ZuDocumentMultiSelectButtonListInputUnit.h"
#include "documents/screen/ZuDocumentMultiSelectListInputUnit.h"
#include "documents/screen/ZuDocumentMultiSelectPopupInputUnit.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "runtime/NSData.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Settings of the choices A, B, C, ... (names "Name A", ...) and these
// other settings.
std::string selectSettings(int choices, const std::string& more = "") {
  // Choice i gets the letter 'A' + i as its code, so the codes stay letters up to 26 choices; the
  // tests use at most 20.
  std::string values;
  for (int i = 0; i < choices; ++i) {
    const std::string code(1, static_cast<char>('A' + i));
    // The same tag names both the record of a choice and the code inside it. The "^word" tail
    // tells two forms of the name apart: the editors show "Name A", the list form stores "Name
    // A^word" and the popup form stores "Name A".
    values += "<SelectTypeValue><SelectTypeValue>" + code + "</SelectTypeValue><SelectTypeName>Name " + code +
              "^word</SelectTypeName></SelectTypeValue>";
  }
  return "<Class><SelectType><SelectTypeValues>" + values + "</SelectTypeValues>" + more + "</SelectType></Class>";
}

// Holds an answer store and a window in which the editors are tapped. The tests work on the one
// input "Kind", so a second editor in the same test starts from the answer the first one left.
class ZuDocumentMultiSelectInputUnitTest : public ::testing::Test {
 protected:
  ZuDocumentMultiSelectInputUnitTest() {
    // The store has to be open before an editor is made, because making one reads the stored
    // answer and files a new one.
    context_.openAnswerStore();
    window_->makeKeyAndVisible();
    auto catalog = std::make_shared<UIAssetCatalog>();
    catalog->setImageNamed("IconTableViewCheckMark", UIImage(40, 40, Bytes(40 * 40 * 4, 0xff)));
    catalog->setImageNamed("IconInfoAlternative1", UIImage(50, 50, Bytes(50 * 50 * 4, 0x80)));
    UIAssetCatalog::setMainCatalog(catalog);
  }

  // Makes the editor for these settings and puts it on the window; null when the settings give no
  // form. The type, code and value set here win over those in `fields`. Earlier editors stay on
  // the window, with the new one on top of them.
  std::shared_ptr<ZuDocumentMultiSelectInputUnit> editor(const std::string& settings,
                                                          ZuDocumentProperty::Fields fields = {}) {
    fields.documentPropertyType = 2;
    fields.documentPropertyCode = "Kind";
    fields.documentPropertyValue = settings;
    auto element = ZuDocumentTestUnitContext::inputElement(std::move(fields));
    auto unit = ZuDocumentMultiSelectInputUnit::addInputMultiSelectToViewElementProperty(
        element, element->documentProperties().front(), context_, 320);
    if (unit) {
      unit->setOriginY(40);  // below the status bar
      window_->addSubview(unit);
    }
    return unit;
  }
  // Null also when the settings pick another form, so a test that uses the result checks that
  // choice as well.
  std::shared_ptr<ZuDocumentMultiSelectListInputUnit> list(const std::string& settings,
                                                           ZuDocumentProperty::Fields fields = {}) {
    return std::dynamic_pointer_cast<ZuDocumentMultiSelectListInputUnit>(editor(settings, std::move(fields)));
  }
  std::shared_ptr<ZuDocumentMultiSelectPopupInputUnit> popupForm(const std::string& settings,
                                                                 ZuDocumentProperty::Fields fields = {}) {
    return std::dynamic_pointer_cast<ZuDocumentMultiSelectPopupInputUnit>(editor(settings, std::move(fields)));
  }
  // "value | display value" of the answer, once the writes are done.
  std::string stored() {
    // Writes run as tasks, so the answer is current only after these have run.
    env_.runUntilIdle();
    auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode("Kind");
    if (!answer) return "(no answer)";
    // "(none)" marks an answer without a value, which differs from an emptied one: that reads " |
    // ".
    return answer->inputAnswerValue().value_or("(none)") + " | " + answer->inputAnswerDisplayValue();
  }
  // Puts a value in the store as if chosen earlier. Call it before making the editor, which reads
  // the store while it is built; the display value is left unset, so names on screen come from the
  // codes.
  void fileAnswer(const std::string& value) {
    auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Kind", 1, 0, 0, 2, "Kind", nullptr, nullptr);
    answer->setInputAnswerValue(value);
    context_.answerStore()->addAnswer(answer);
  }
  // The rows that are on, as their indexes.
  static std::string onRows(const ZuDocumentMultiSelectListInputUnit& list) {
    // Indexes are joined without a separator, which is unambiguous up to ten rows: "01" means rows
    // 0 and 1.
    std::string out;
    for (std::size_t i = 0; i < list.rows().size(); ++i) {
      if (list.isRowOn(i)) out += std::to_string(i);
    }
    return out;
  }
  std::shared_ptr<ZuDocumentMultipleSelectPopupView> shownPopup() {
    return ZuUIDriver::findViewOfType<ZuDocumentMultipleSelectPopupView>(window_);
  }

  // Members are built in this order and destroyed in reverse, so the task environment and the home
  // outlive the context and the window.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
};

TEST_F(ZuDocumentMultiSelectInputUnitTest, TheSettingsPickTheForm) {
  struct Case {
    const char* name;
    std::string settings;
    const char* form;
  };
  // The threshold is the largest count that still gives rows: 10 choices against 10 stay a list,
  // 11 become a popup. An empty threshold acts like 0, so 2 choices already need the popup, while
  // with -1 even 20 choices stay a list. Mode 1 wins over the count, and a search rule needs no
  // choices to give the popup.
  const Case cases[] = {
      {"ten choices, default threshold 10", selectSettings(10), "list"},
      {"mode 1, whatever the count", selectSettings(11, "<SelectTypeMode>1</SelectTypeMode>"), "buttons"},
      {"eleven choices", selectSettings(11), "popup"},
      {"threshold 0", selectSettings(2, "<SelectTypeThreshold>0</SelectTypeThreshold>"), "popup"},
      {"empty threshold", selectSettings(2, "<SelectTypeThreshold></SelectTypeThreshold>"), "popup"},
      {"negative threshold", selectSettings(20, "<SelectTypeThreshold>-1</SelectTypeThreshold>"), "list"},
      {"a rule without choices", selectSettings(0, "<SelectTypeSearchRuleCode>LOC</SelectTypeSearchRuleCode>"),
       "popup"},
      {"no choices, no rule", selectSettings(0), "none"},
      {"another root", "<Other><SelectType/></Other>", "none"},
      {"not XML", "A,B", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set back for each case, so that 6 afterwards means one tag was taken.
    context_.setInputCount(5);
    auto unit = editor(c.settings);
    // What is neither rows nor buttons counts as the popup form, so another form would need its
    // own branch here.
    const std::string form = !unit ? "none"
                             : std::dynamic_pointer_cast<ZuDocumentMultiSelectListInputUnit>(unit) ? "list"
                             : std::dynamic_pointer_cast<ZuDocumentMultiSelectButtonListInputUnit>(unit)
                                 ? "buttons"
                                 : "popup";
    EXPECT_EQ(form, c.form);
    EXPECT_EQ(context_.inputCount(), unit ? 6 : 5) << "no editor takes no tag";
    // The editors file their answer under the same code, so the next case needs an empty store to
    // begin as the first did.
    context_.answerStore()->removeAllAnswers();
  }
}

// Each form has its own maker, which the settings' choice of form calls.
TEST_F(ZuDocumentMultiSelectInputUnitTest, EachFormIsMadeByItsOwnMakerWhateverTheSettingsPick) {
  auto element = ZuDocumentTestUnitContext::inputElement(
      {.documentPropertyCode = "Kind", .documentPropertyType = 2, .documentPropertyValue = selectSettings(3)});
  const auto& property = element->documentProperties().front();
  // Three choices without a mode would be given the list form; calling the makers directly passes
  // that decision by. The text has choices, so the result is dereferenced without a check.
  auto settings = [&] {
    return *ZuDocumentSelectSettings::settingsWithText(selectSettings(3), 10, [](const std::string& text) { return text; });
  };
  auto buttons = ZuDocumentMultiSelectButtonListInputUnit::
      addInputMultiSelectButtonListWithViewElementPropertySelectTypeMinimumCountSelectTypeMaximumCountSelectValuesMultiSelectValues(
          element, property, context_, 320, settings());
  ASSERT_TRUE(buttons && buttons->buttonList());
  auto popup = ZuDocumentMultiSelectPopupInputUnit::
      addInputMultiSelectControllerWithViewElementPropertySelectTypeMaximumCountIsCachableSearchRuleCodeRefreshRuleCodeSelectValuesMultiSelectValues(
          element, property, context_, 320, settings());
  ASSERT_TRUE(popup);
  EXPECT_TRUE(std::dynamic_pointer_cast<UIControl>(popup->control())) << "three choices on one line when asked for it";
  auto rows = ZuDocumentMultiSelectListInputUnit::
      addInputMultiSelectListWithViewElementPropertySelectTypeMinimumCountSelectTypeMaximumCountSelectValuesMultiSelectValues(
          element, property, context_, 320, settings());
  ASSERT_TRUE(rows);
  // Rows are tagged from kRowTagBase by index, so + 2 finds the third and last one.
  EXPECT_TRUE(ZuUIDriver::findViewWithTag(ZuDocumentMultiSelectListInputUnit::kRowTagBase + 2, rows));
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, ListRowsTurnOnUpToTheMaximum) {
  // The default names two codes in reverse order and with blanks, which fills the maximum of 2
  // from the start. The taps then go from A and B on, to C alone, to A and C, to none.
  auto three = list(selectSettings(3, "<SelectTypeMaximumSelectCount>2</SelectTypeMaximumSelectCount>"
                                      "<SelectTypeMinimumSelectCount>1</SelectTypeMinimumSelectCount>"),
                    {.documentPropertyDefaultValue = " B , A", .documentPropertyRefreshRuleCode = "Recalc"});
  ASSERT_TRUE(three);
  EXPECT_EQ(onRows(*three), "01") << "blanks around the codes are dropped";
  auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode("Kind");
  EXPECT_EQ(answer->inputAnswerMinimumCount(), 1);
  EXPECT_EQ(answer->inputAnswerMaximumCount(), 2);
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");

  ASSERT_TRUE(ZuUIDriver::tap(three->rows()[2]));
  EXPECT_EQ(onRows(*three), "2") << "at the maximum, turning one more on turns the others off";
  EXPECT_EQ(stored(), "C | Name C^word");
  // Read after stored() has run the tasks, since the reports follow the write. One tap gives one
  // visibility report and then one run of the refresh rule.
  EXPECT_EQ(context_.reports(), (std::vector<std::string>{"visibility Kind", "rule Recalc"}));
  ASSERT_TRUE(ZuUIDriver::tap(three->rows()[0]));
  EXPECT_EQ(stored(), "A,C | Name A^word, Name C^word") << "in the order of the choices";
  ASSERT_TRUE(ZuUIDriver::tap(three->rows()[2]));
  ASSERT_TRUE(ZuUIDriver::tap(three->rows()[0]));
  EXPECT_EQ(stored(), " | ") << "all off stores the empty text";
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, APickIsNeverLostWhenTheDiskFailsOrTheAppEnds) {
  const std::string settings = selectSettings(2);
  // Makes a new editor, which starts from the store, and taps one of its rows. With no maximum
  // given the list is a radio list, so picking B turns A off, but tapping a row that is already on
  // turns it off.
  auto pick = [&](std::size_t row) {
    auto rows = list(settings);
    ASSERT_TRUE(ZuUIDriver::tap(rows->rows()[row]));
    env_.runUntilIdle();
  };
  pick(0);
  // This run serves to count the file changes of one pick. The loop then lets the fault strike at
  // change 1, 2 and so on up to that count, so that each step of the write is tried.
  auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail);
  ZuEnvironment::current()->fileFaults.set(counter);
  pick(1);
  ZuEnvironment::current()->fileFaults.set(nullptr);
  const std::int64_t changes = counter->changeCount();
  ASSERT_GT(changes, 0);
  for (std::int64_t k = 1; k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      SCOPED_TRACE(std::string(fault == ZuFileFaults::Fault::kStop ? "ended" : "full") + " at change " +
                   std::to_string(k) + " of " + std::to_string(changes));
      // Starts the round from a known answer. A is off here, as the pick of B before the loop and
      // the last line of a round see to it, so the tap turns it on.
      pick(0);
      const std::string before = stored();
      ASSERT_EQ(before, "A | Name A^word");
      // Set once A is stored, so that k counts the changes of the pick of B alone.
      ZuEnvironment::current()->fileFaults.set(std::make_shared<ZuFileFaults>(k, fault));
      pick(1);
      ZuEnvironment::current()->fileFaults.set(nullptr);
      context_.openAnswerStore();  // as a restart reads it
      const std::string value = stored();
      // Code and name have to change together: a mix, an empty text or a lost answer fails here.
      EXPECT_TRUE(value == before || value == "B | Name B^word") << value;
      pick(1);  // A off either way, so that the next round turns it on
    }
  }
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, AMaximumOfOneOrNoneIsARadioList) {
  // A missing maximum has to act like 1: as soon as one row is on there is no room for another,
  // and the tap on B clears A.
  for (const char* maximum : {"<SelectTypeMaximumSelectCount>1</SelectTypeMaximumSelectCount>", ""}) {
    SCOPED_TRACE(maximum);
    context_.answerStore()->removeAllAnswers();
    auto radio = list(selectSettings(2, maximum));
    ASSERT_TRUE(ZuUIDriver::tap(radio->rows()[0]));
    ASSERT_TRUE(ZuUIDriver::tap(radio->rows()[1]));
    EXPECT_EQ(onRows(*radio), "1");
    EXPECT_EQ(stored(), "B | Name B^word");
  }
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, AReadOnlyListShowsTheChosenNamesOnly) {
  fileAnswer("B");
  // Display mode 1 makes the input read-only; the list then draws one line of names in place of
  // rows, so there is nothing to tap.
  auto readOnly = list(selectSettings(3), {.documentPropertyDisplayMode = 1});
  EXPECT_TRUE(readOnly->rows().empty());
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Name B", readOnly)) << "without its search words";
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, ThePopupFormStoresWhatThePopupHandsBack) {
  auto line = popupForm(selectSettings(3, "<SelectTypeMaximumSelectCount>2</SelectTypeMaximumSelectCount>"
                                          "<SelectTypeThreshold>0</SelectTypeThreshold>"),
                        {.documentPropertyHint = "Pick some"});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->textLine()->text(), "Pick some");
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  ASSERT_TRUE(ZuUIDriver::tap(line->control()));
  auto popup = shownPopup();
  ASSERT_TRUE(popup);
  // Picking A, B and C against a maximum of 2 drops just the oldest pick, so B and C are left. The
  // list form differs: there a pick over the maximum clears the others too.
  for (std::int64_t row : {0, 1, 2}) ASSERT_TRUE(ZuUIDriver::selectRow(popup->tableView(), {0, row}));
  ASSERT_TRUE(ZuUIDriver::tap(popup->doneButton()));
  EXPECT_EQ(stored(), "B,C | Name B, Name C") << "the oldest, A, made room";
  EXPECT_EQ(line->textLine()->text(), "Name B, Name C");
  env_.fastForwardBy(std::chrono::seconds(1));

  ASSERT_TRUE(ZuUIDriver::tap(line->control()));
  popup = shownPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->selectedValuesAndNames().size(), 2u) << "the popup opens on the latest choice";
  // B and C are already selected, so selecting their rows again takes them out and Done hands back
  // an empty choice.
  ASSERT_TRUE(ZuUIDriver::selectRow(popup->tableView(), {0, 1}));
  ASSERT_TRUE(ZuUIDriver::selectRow(popup->tableView(), {0, 2}));
  ASSERT_TRUE(ZuUIDriver::tap(popup->doneButton()));
  EXPECT_EQ(stored(), " | ");
  EXPECT_EQ(line->textLine()->text(), "Pick some") << "the hint comes back";
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, ARuleShowsTheStoredItemsNameOnceRead) {
  auto source = std::make_shared<ZuScriptedSearchItemSource>();
  source->items[""] = {ZuSearchItem::searchItemWithIdSearchItemName("LOC-1", "Main office"),
                       ZuSearchItem::searchItemWithIdSearchItemName("LOC-2", "Workshop")};
  // Set before the editor is made, so that its lookup of LOC-1 finds this source.
  context_.setSearchItemSource(source);
  fileAnswer("LOC-1");
  auto line = popupForm(selectSettings(0, "<SelectTypeSearchRuleCode>LOC</SelectTypeSearchRuleCode>"),
                        {.documentPropertyHint = "Where?"});
  // The stored answer has a code but no name, so the hint stands in until the tasks have asked the
  // source.
  EXPECT_EQ(line->textLine()->text(), "Where?");
  env_.runUntilIdle();
  EXPECT_EQ(line->textLine()->text(), "Main office");

  // The rule has its own popup class, and the tasks have to run so that its rows are read before
  // one is selected.
  ASSERT_TRUE(ZuUIDriver::tap(line->control()));
  env_.runUntilIdle();
  auto popup = ZuUIDriver::findViewOfType<ZuDocumentQueryByRulePopupView>(window_);
  ASSERT_TRUE(popup);
  ASSERT_TRUE(ZuUIDriver::selectRow(popup->tableView(), {0, 1}));
  EXPECT_EQ(stored(), "LOC-2 | Workshop");
  EXPECT_EQ(line->textLine()->text(), "Workshop");
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, TheButtonListStoresTheOneChosenCode) {
  fileAnswer("A,B");
  auto buttons = std::dynamic_pointer_cast<ZuDocumentMultiSelectButtonListInputUnit>(
      editor(selectSettings(3, "<SelectTypeMode>1</SelectTypeMode>"),
             {.documentPropertyInfoText = "One of them", .documentPropertyRefreshRuleCode = "Recalc"}));
  ASSERT_TRUE(buttons);
  const auto& list = buttons->buttonList();
  const auto selected = [&] {
    std::string out;
    for (const auto& button : list->buttons()) out += button->isSelected() ? button->selectValue() : "";
    return out;
  };
  EXPECT_EQ(selected(), "AB") << "the stored codes show chosen until the first choice";
  EXPECT_EQ(buttons->height(), list->height());
  auto info = ZuUIDriver::findViewOfType<ZuDocumentInfoButton>(list);
  ASSERT_TRUE(info) << "the info button flows after the choices";
  const auto& last = list->buttons().back();
  // The info button either wraps to a new line, with a larger y, or stands on the line of the last
  // choice, with a larger x.
  EXPECT_TRUE(info->originY() > last->originY() || info->originX() > last->originX());
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
#ifdef ZU_PICTURES_DIR
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/multi-select-button-list.png"));
#endif
  // The first tap replaces both stored codes, as this form keeps one.
  ASSERT_TRUE(ZuUIDriver::tap(list->buttons()[2]));
  EXPECT_EQ(selected(), "C");
  EXPECT_EQ(stored(), "C | ") << "one code, no display value";
  EXPECT_EQ(context_.reports(), (std::vector<std::string>{"visibility Kind", "rule Recalc"}));

  auto readOnly = std::dynamic_pointer_cast<ZuDocumentMultiSelectButtonListInputUnit>(
      editor(selectSettings(2, "<SelectTypeMode>1</SelectTypeMode>"),
             {.documentPropertyInfoText = "Fixed", .documentPropertyDisplayMode = 1}));
  EXPECT_FALSE(readOnly->buttonList()->buttons()[0]->isEnabled());
  EXPECT_TRUE(ZuUIDriver::findViewOfType<ZuDocumentInfoButton>(readOnly)->isEnabled()) << "info stays usable";
}

// The name above the buttons carries the info button too, at the end of
// the name's room; the other forms keep their name alone.
TEST_F(ZuDocumentMultiSelectInputUnitTest, TheButtonsNameAboveThemCarriesTheInfoButton) {
  struct Case {
    const char* name;
    std::string settings;
    bool infoInLabel;
  } cases[] = {{"buttons", selectSettings(2, "<SelectTypeMode>1</SelectTypeMode>"), true},
               {"rows", selectSettings(2), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Label position 2 puts the name above the input, which gives two units: the label first, then
    // the editor.
    auto element = ZuDocumentTestUnitContext::inputElement({.documentPropertyCode = "Kind",
                                                            .documentPropertyInfoText = "One of them",
                                                            .documentPropertyLabelPosition = 2,
                                                            .documentPropertyName = "Kind of incident",
                                                            .documentPropertyType = 2,
                                                            .documentPropertyValue = c.settings});
    const auto units = ZuDocumentInputUnit::unitsWithElementPropertyContextWidth(
        element, element->documentProperties().front(), context_, 320);
    ASSERT_EQ(units.size(), 2u);
    auto label = std::dynamic_pointer_cast<ZuDocumentInputLabelUnit>(units[0]);
    ASSERT_TRUE(label);
    auto info = ZuUIDriver::findViewOfType<ZuDocumentInfoButton>(label);
    EXPECT_EQ(info != nullptr, c.infoInLabel);
    auto name = ZuUIDriver::findViewWithText("Kind of incident", label);
    ASSERT_TRUE(name);
    if (info) {
      // The button starts at y 2 and is 35 high, so the label has to be at least 2 + 35 = 37 high
      // to hold it.
      EXPECT_EQ(info->frame(), (CGRect{name->frame().maxX(), 2, 35, 35})) << "right of the name, on its row";
      EXPECT_GE(label->height(), 37);
    }
    label->setOriginY(40);
    window_->addSubview(label);
    EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
    // The next case puts its label on the same spot, where the two would overlap in the layout
    // check.
    label->removeFromSuperview();
  }
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, OnATabletTheNameStandsLeftOfEveryForm) {
  // The idiom belongs to the one main screen, so the last line sets it back to the phone for the
  // tests that follow.
  UIScreen::mainScreen()->setUserInterfaceIdiom(UIUserInterfaceIdiom::Pad);
  // The test screen's left labels are 80 wide.
  const ZuDocumentProperty::Fields leftLabel{.documentPropertyLabelPosition = 1,
                                             .documentPropertyName = "Kind of incident"};
  auto buttons = std::dynamic_pointer_cast<ZuDocumentMultiSelectButtonListInputUnit>(
      editor(selectSettings(2, "<SelectTypeMode>1</SelectTypeMode>"), leftLabel));
  // Unlike the rows and the popup line, the buttons start 7.5 right of the 80 wide label; their
  // width is 320 - 80 = 240.
  EXPECT_EQ(buttons->buttonList()->originX(), 87.5);
  EXPECT_EQ(buttons->buttonList()->width(), 240);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Kind of incident", buttons));

  auto rows = list(selectSettings(2), leftLabel);
  for (const auto& row : rows->rows()) {
    // The label's 80 and a padding of 15 come first: 80 + 15 = 95 leaves the rows 225 of 320.
    EXPECT_EQ(row->originX(), 95);
    EXPECT_EQ(row->width(), 320 - 95);
  }
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Kind of incident", rows));

  auto line = popupForm(selectSettings(2, "<SelectTypeThreshold>0</SelectTypeThreshold>"), leftLabel);
  EXPECT_EQ(line->control()->originX(), 95);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Kind of incident", line));
  UIScreen::mainScreen()->setUserInterfaceIdiom(UIUserInterfaceIdiom::Phone);
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, AButtonChoiceIsNeverLostWhenTheDiskFailsOrTheAppEnds) {
  const std::string settings = selectSettings(2, "<SelectTypeMode>1</SelectTypeMode>");
  auto choose = [&](std::size_t button) {
    auto buttons = std::dynamic_pointer_cast<ZuDocumentMultiSelectButtonListInputUnit>(editor(settings));
    ASSERT_TRUE(ZuUIDriver::tap(buttons->buttonList()->buttons()[button]));
    env_.runUntilIdle();
  };
  auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail);
  ZuEnvironment::current()->fileFaults.set(counter);
  choose(0);
  ZuEnvironment::current()->fileFaults.set(nullptr);
  const std::int64_t changes = counter->changeCount();
  ASSERT_GT(changes, 0);
  for (std::int64_t k = 1; k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      SCOPED_TRACE("fault at change " + std::to_string(k) + " of " + std::to_string(changes));
      // The last round may have left A or B. Both have to end in A here, so a tap on the button
      // that is already chosen must not turn it off; that is why a round needs no reset at its
      // end, as it does with the list.
      choose(0);
      ASSERT_EQ(stored(), "A | ");
      ZuEnvironment::current()->fileFaults.set(std::make_shared<ZuFileFaults>(k, fault));
      choose(1);
      ZuEnvironment::current()->fileFaults.set(nullptr);
      context_.openAnswerStore();  // as a restart reads it
      const std::string value = stored();
      EXPECT_TRUE(value == "A | " || value == "B | ") << value;
    }
  }
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, ClearingBlanksThePopupLineButKeepsTheAnswer) {
  fileAnswer("A,B");
  // Both editors start from the same stored A,B. The second has no maximum yet shows both rows on,
  // since the maximum is applied by taps and not to stored codes.
  auto line = popupForm(selectSettings(3, "<SelectTypeThreshold>0</SelectTypeThreshold>"),
                        {.documentPropertyHint = "Pick some"});
  auto rows = list(selectSettings(2));
  line->clearInputPropertyWithDocumentPropertyCode("Other");
  EXPECT_EQ(line->textLine()->text(), "Name A, Name B");
  line->clearInputPropertyWithDocumentPropertyCode("Kind");
  rows->clearInputPropertyWithDocumentPropertyCode("Kind");
  EXPECT_EQ(line->textLine()->text(), "") << "blank, without the hint";
  EXPECT_EQ(line->height(), 44);
  EXPECT_EQ(onRows(*rows), "01") << "the list form is left as it is";
  EXPECT_EQ(stored(), "A,B | ");
}

TEST_F(ZuDocumentMultiSelectInputUnitTest, ImageTogglesAndTextRowsShareTheMaximum) {
  const auto picture = [](std::uint8_t shade) {
    // A picture of 120 by 60 in one shade, as the hex text of its PNG. If the encoding failed, the
    // empty text would give a text row, which the check on toggle 1 below would catch.
    return NSData::dataToHex(UIImagePNGRepresentation(UIImage(120, 60, Bytes(120 * 60 * 4, shade)))).value_or("");
  };
  const std::string pictured = "<SelectTypeValue><SelectTypeValue>P</SelectTypeValue><SelectTypeName>Pictured"
                               "</SelectTypeName><SelectTypeImageSelected>" +
                               picture(0x20) + "</SelectTypeImageSelected><SelectTypeImageUnselected>" +
                               picture(0xe0) + "</SelectTypeImageUnselected></SelectTypeValue>";
  const std::string halfPictured = "<SelectTypeValue><SelectTypeValue>H</SelectTypeValue><SelectTypeName>Half"
                                   "</SelectTypeName><SelectTypeImageSelected>" +
                                   picture(0x20) + "</SelectTypeImageSelected></SelectTypeValue>";
  // One choice of each kind: T without pictures, P with both and H with one. The maximum of 1 is
  // what makes a press in one kind of row turn the other off.
  auto mixed = list("<Class><SelectType><SelectTypeValues><SelectTypeValue><SelectTypeValue>T</SelectTypeValue>"
                    "<SelectTypeName>Text</SelectTypeName></SelectTypeValue>" +
                    pictured + halfPictured +
                    "</SelectTypeValues><SelectTypeMaximumSelectCount>1</SelectTypeMaximumSelectCount>"
                    "</SelectType></Class>");
  ASSERT_TRUE(mixed);
  ASSERT_EQ(mixed->imageToggles().size(), 3u);
  EXPECT_FALSE(mixed->imageToggles()[0]);
  ASSERT_TRUE(mixed->imageToggles()[1]);
  EXPECT_FALSE(mixed->imageToggles()[2]) << "one picture only: a text row";
  EXPECT_EQ(mixed->rows()[1]->height(), 40) << "the toggle's height: 60 / 2 + 10";
  window_->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
#ifdef ZU_PICTURES_DIR
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/multi-select-image-rows.png"));
#endif
  ASSERT_TRUE(ZuUIDriver::tap(mixed->rows()[0]));
  ASSERT_TRUE(ZuUIDriver::tap(mixed->imageToggles()[1]));
  EXPECT_EQ(onRows(*mixed), "1") << "the press turned the text row off";
  EXPECT_TRUE(mixed->imageToggles()[1]->isSelected());
  EXPECT_EQ(stored(), "P | Pictured");
  ASSERT_TRUE(ZuUIDriver::tap(mixed->rows()[2]));
  EXPECT_EQ(onRows(*mixed), "2");
  EXPECT_FALSE(mixed->imageToggles()[1]->isSelected()) << "the tap showed the toggle off";
  ASSERT_TRUE(ZuUIDriver::tap(mixed->rows()[2]));
  EXPECT_EQ(stored(), " | ");
}

}  // namespace
