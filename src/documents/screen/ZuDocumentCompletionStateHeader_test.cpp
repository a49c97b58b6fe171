// The completion-state header and flat row: the stored state at once, the
// fresh one when it arrives in its place; a state without a look keeps the last.
#include "documents/screen/ZuDocumentCompletionStateHeader.h"

#include <gtest/gtest.h>

#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocumentElement.h"
#include "documents/screen/ZuDocumentButtonLine.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "records/ZuCompletionState.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using State = ZuCompletionState;

// Runs the header against a demo server's library. Computations are not answered when asked for:
// the fixture notes the topic index and queues the callback, so that a test can look at the stored
// state first and then choose when, and with what, the fresh one arrives.
class ZuDocumentCompletionStateHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    records_ = std::make_shared<ZuFolderDocumentObjectManager>(MapDemoLibrary::on(demo_.server().address()), "DEMO");
  }

  std::shared_ptr<ZuDocumentTopicSubview> header(std::int32_t topicIndex, const std::string& folderDocumentId = "{D1}",
                                                 const std::string& recordId = "{R1}", bool withManager = true) {
    // The frame's height of 7 differs from the band's 52 on purpose of the check that the header
    // sets its own height. The callback captures the fixture, which outlives the units made in a
    // test.
    return ZuDocumentCompletionStateHeader::
        completionStateSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
            {10, 40, 300, 7}, {}, withManager ? records_ : nullptr, folderDocumentId, recordId, topicIndex,
            [this](std::int32_t index, ZuDocumentCompletionStateHeader::OnObtainedCompletionState onObtained) {
              askedIndexes_.push_back(index);
              pending_.push_back(std::move(onObtained));
            });
  }
  // Answers the oldest computation still under way.
  void deliver(std::int32_t state) {
    ASSERT_FALSE(pending_.empty());
    // The callback is taken out of the queue before it runs, so the queue is already consistent if
    // the callback asks for another computation.
    auto onObtained = std::move(pending_.front());
    pending_.erase(pending_.begin());
    onObtained(state);
  }
  // What the coloured drawing shows: "icon | text", or "nothing".
  static std::string shown(const ZuDocumentTopicSubview& unit) {
    const auto& views = unit.subviews();
    // A drawing is four views in the order band, line, icon, label, so the search steps down from
    // the top in fours. With four views, layer is 4 and reads views 0, 2 and 3; the next step
    // gives 0 and ends the loop before the unsigned value could wrap.
    for (std::size_t layer = views.size(); layer >= 4; layer -= 4) {
      if (!views[layer - 4]->backgroundColor()) continue;
      const auto& icon = static_cast<const UIImageView&>(*views[layer - 2]);
      const auto& label = static_cast<const UILabel&>(*views[layer - 1]);
      return icon.imageName() + " | " + label.text();
    }
    return "nothing";
  }

  // Members are built in this order and destroyed in reverse, so the task environment is there
  // before the server and outlasts it and the record manager.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<ZuFolderDocumentObjectManager> records_;
  std::vector<std::int32_t> askedIndexes_;
  std::vector<ZuDocumentTopicSubview::OnObtainedCompletionState> pending_;
};

// Without a strings table the labels show their localisation keys.
const std::string kCompleted = "IconDocumentTopicCompletionModeCompleted | DVCompletionStateCompletedDescription";
const std::string kMandatory =
    "IconDocumentTopicCompletionModeMissingMandatory | DVCompletionStateMissingMandatoryDescription";
const std::string kRequired =
    "IconDocumentTopicCompletionModeMissingRequired | DVCompletionStateMissingRequiredDescription";

TEST_F(ZuDocumentCompletionStateHeaderTest, WithoutIdsManagerOrTopicTheHeaderIsBlank) {
  struct Case {
    const char* name;
    std::shared_ptr<ZuDocumentTopicSubview> unit;
  };
  // All four units are made before the loop starts, so the check after the loop covers the
  // computations of every case together.
  for (const Case& c : {Case{"whole document", header(-1)}, Case{"no document", header(0, "")},
                        Case{"no record", header(0, "{D1}", "")}, Case{"no manager", header(0, "{D1}", "{R1}", false)}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.unit->frame(), CGRectZero);
    EXPECT_TRUE(c.unit->subviews().empty());
    EXPECT_EQ(c.unit->elementType(), ZuDocumentTopicSubview::kNoInput);
    EXPECT_EQ(c.unit->propertyType(), ZuDocumentTopicSubview::kNoInput);
  }
  EXPECT_TRUE(askedIndexes_.empty()) << "nothing to compute";
}

TEST_F(ZuDocumentCompletionStateHeaderTest, TheStoredStateShowsAtOnceAndTheFreshOneOnTop) {
  // The state is stored under topic 1 only, so that the same record has a stored state for one
  // header and none for the other.
  records_->storeCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdTopicsVisibleTopicIndex(
      "{D1}", "{R1}", {{{{"Title", 0, false}}}}, 1);
  auto stored = header(1);
  EXPECT_EQ(stored->frame(), (CGRect{10, 40, 300, 52}));
  EXPECT_EQ(shown(*stored), kMandatory) << "stored before the fresh computation";
  // Making the header has asked exactly once, for its own topic.
  EXPECT_EQ(askedIndexes_, std::vector<std::int32_t>{1});

  auto neverStored = header(2);
  EXPECT_EQ(shown(*neverStored), "nothing");
  struct Case {
    std::int32_t fresh;
    std::string shown;
  };
  // The stored state was 1 for topic 1 and none for topic 2; each answer
  // goes to the header that asked, the oldest first.
  deliver(State::kMissingOptional);
  EXPECT_EQ(shown(*stored), kCompleted);
  // The order matters, as each case starts from the drawing the case before it left. The state
  // without inputs shows nothing at first, because nothing was drawn yet, but after the missing
  // required state it leaves that band in place.
  for (const Case& c : {Case{State::kNoInputs, "nothing"}, Case{State::kMissingRequired, kRequired},
                        Case{State::kNoInputs, kRequired}, Case{State::kComplete, kCompleted},
                        Case{State::kMissingMandatory, kMandatory}, Case{State::kNeverObtained, kMandatory}}) {
    SCOPED_TRACE(c.fresh);
    // The first case answers the request made when the header was created; the later ones have to
    // ask again. The cast holds because this header was made with a manager, both ids and a valid
    // topic.
    if (pending_.empty()) static_cast<ZuDocumentCompletionStateHeader&>(*neverStored).refreshCompletionState();
    deliver(c.fresh);
    EXPECT_EQ(shown(*neverStored), c.shown);
    EXPECT_LE(neverStored->subviews().size(), 4u) << "one drawing, never one over another";
  }
  // One request comes from topic 1. Topic 2 adds one at creation and five from the refreshes of
  // the remaining cases, which makes seven.
  EXPECT_EQ(askedIndexes_, (std::vector<std::int32_t>{1, 2, 2, 2, 2, 2, 2}));
}

TEST_F(ZuDocumentCompletionStateHeaderTest, TheBandSpansTheWidthWithTheTextSizedForTheDevice) {
  for (const auto& [idiom, pointSize] : {std::pair{UIUserInterfaceIdiom::Phone, 13.0},
                                         std::pair{UIUserInterfaceIdiom::Pad, 17.0}}) {
    SCOPED_TRACE(pointSize);
    // The screen has to be replaced before the header draws, since the font size is chosen from
    // the device at drawing time.
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2, idiom));
    auto unit = header(0);
    deliver(State::kMissingRequired);
    const auto& views = unit->subviews();
    // An assertion and not an expectation, because the lines below index the views and cast them
    // by position.
    ASSERT_EQ(views.size(), 4u) << "the stored state, never obtained, drew nothing; the fresh one its band";
    EXPECT_EQ(views[0]->frame(), (CGRect{0, 0, 300, 52}));
    EXPECT_TRUE(views[0]->backgroundColor()->isEqual(*UIColor::colorFromHex("feb85e")));
    EXPECT_EQ(views[1]->frame(), (CGRect{0, 50, 300, 2}));
    EXPECT_TRUE(views[1]->backgroundColor()->isEqual(*UIColor::colorFromHex("f69212")));
    EXPECT_EQ(views[2]->frame(), (CGRect{11, 17, 22, 15}));
    const auto& label = static_cast<const UILabel&>(*views[3]);
    // The label's width is the band's 300 less 45.
    EXPECT_EQ(label.frame(), (CGRect{44, 0, 255, 50}));
    EXPECT_EQ(label.font()->pointSize(), pointSize);
    EXPECT_TRUE(label.textColor()->isEqual(*UIColor::whiteColor()));
  }
}

// A flat button's wrapper shows the state of the topic it leads to as an
// icon before the arrow of its line: never for the first topic, the whole
// document's for none, nothing while never obtained, and the arrow alone
// for a state without an icon. A button unit of a flat row hands its line
// to that wrapper and forwards its refreshes there.
TEST_F(ZuDocumentCompletionStateHeaderTest, AFlatButtonShowsTheStateOfTheTopicItLeadsToOnItsLine) {
  // Topic index -1 stands for the whole document, so this state is the one the row made with -1
  // finds.
  records_->storeCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdTopicsVisibleTopicIndex(
      "{D1}", "{R1}", {{{{"Title", 1, false}}}}, -1);
  ZuDocumentButtonSettings settings;
  settings.name = "Details";
  settings.buttonAction = 10;  // no arrow of its own
  settings.viewMode = "1";
  ZuDocumentElement element(20, 1, {}, std::nullopt, {});
  // Builds a row as its parts depend on each other: the unit first, then the wrapper, which needs
  // the unit's bounds and line, and last the wrapper is handed back to the unit.
  const auto row = [&](std::int32_t topicIndex) {
    auto unit = std::make_shared<ZuDocumentButtonUnit>(element, settings, 300, false);
    unit->setCompletionStateFlatButtonSubview(
        ZuDocumentTopicSubview::
            completionStateFlatButtonSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndexButtonLine(
                unit->bounds(), {}, records_, "{D1}", "{R1}", topicIndex, unit->buttonLine(),
                [this](std::int32_t index, ZuDocumentTopicSubview::OnObtainedCompletionState onObtained) {
                  askedIndexes_.push_back(index);
                  pending_.push_back(std::move(onObtained));
                }));
    return unit;
  };
  // The line's right items by their artwork.
  const auto items = [](const ZuDocumentButtonUnit& unit) {
    std::string names;
    // The casts rely on the line's right items being image views, as they are for the icon and the
    // arrow.
    for (const auto& item : unit.buttonLine()->rightItems()) {
      names += (names.empty() ? "" : " ") + std::static_pointer_cast<UIImageView>(item)->imageName();
    }
    return names.empty() ? std::string("none") : names;
  };

  auto first = row(0);
  // No request is queued for the first row, so the first delivery further down reaches the whole
  // document's row.
  EXPECT_TRUE(askedIndexes_.empty()) << "the first topic shows no state";
  EXPECT_EQ(items(*first), "none");
  const auto& wrapper = *first->completionStateFlatButtonSubview();
  EXPECT_EQ(wrapper.elementType(), 20);
  EXPECT_EQ(wrapper.propertyType(), ZuDocumentTopicSubview::kNoInput);
  EXPECT_TRUE(wrapper.isFlatButton());
  EXPECT_EQ(first->buttonLine()->superview().get(), &wrapper) << "the wrapper holds the line";

  auto whole = row(-1);
  EXPECT_EQ(items(*whole), "IconDocumentCompletionModeMissingRequired IconArrowRight") << "the document's stored state";
  const auto& icon = whole->buttonLine()->rightItems().front();
  // Counted from the right edge of 300: 8 of margin, 12 for the arrow, 4 of gap and 27 for the
  // icon put its left side at 249. The title then ends 4 before that, at 245.
  EXPECT_EQ(icon->frame(), (CGRect{300 - 8 - 12 - 4 - 27, 8.5, 27, 27}));
  EXPECT_EQ(whole->buttonLine()->title()->frame().maxX(), icon->originX() - 4) << "the title gives way";
  deliver(State::kMissingOptional);
  EXPECT_EQ(items(*whole), "IconDocumentCompletionModeCompleted IconArrowRight");
  // The refresh is called on the button unit, and the queued request shows that it was passed on
  // to the wrapper.
  whole->refreshCompletionState();
  deliver(State::kNoInputs);
  EXPECT_EQ(items(*whole), "IconArrowRight") << "the arrow alone";

  auto neverObtained = row(2);
  // Until a state arrives the line has neither icon nor arrow.
  EXPECT_EQ(items(*neverObtained), "none");
  deliver(State::kMissingMandatory);
  EXPECT_EQ(items(*neverObtained), "IconDocumentCompletionModeMissingMandatory IconArrowRight");
  neverObtained->updateFolderDocumentObjectId("");
  // The whole document's row asked at creation and at its refresh, and topic 2 at creation.
  // Emptying the record id adds no fourth request.
  EXPECT_EQ(askedIndexes_, (std::vector<std::int32_t>{-1, -1, 2})) << "no record, no computation";
  EXPECT_EQ(neverObtained->completionStateFlatButtonSubview()->folderDocumentObjectId(), "");
}

}  // namespace
