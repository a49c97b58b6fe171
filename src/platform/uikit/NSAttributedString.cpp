/*
 * Keeps a text beside a list of attribute runs whose lengths add up to the text's byte count.
 * Reading walks the runs from the start and sums their lengths to find a position. Editing cuts
 * the runs at both ends of the range, changes the whole runs in between and then joins equal
 * neighbours again. Inserting, appending, deleting and replacing all end in one replace method,
 * and a range is checked before anything changes.
 */
#include "platform/uikit/NSAttributedString.h"

#include "platform/foundation/ZuException.h"
#include "platform/uikit/NSTextAttachment.h"

NSAttributedString::NSAttributedString(std::string text, NSAttributes attributes) : text_(std::move(text)) {
  // An empty text gets no run and its attributes are dropped, in line with mergeRuns, which keeps
  // no run of length 0.
  if (!text_.empty()) runs_.push_back({text_.size(), std::move(attributes)});
}

NSAttributedString NSAttributedString::attributedStringWithAttachment(std::shared_ptr<NSTextAttachment> attachment) {
  NSAttributes attributes;
  attributes.attachment = std::move(attachment);
  return NSAttributedString(NSTextAttachment::kAttachmentCharacter, std::move(attributes));
}

void NSAttributedString::checkRange(NSRange range) const {
  // The length is compared with what is left after the location, because a sum could wrap: {1,
  // largest size_t} would add up to 0 and pass. {3, 0} on three bytes is valid, which appending
  // relies on.
  if (range.location > text_.size() || range.length > text_.size() - range.location) {
    throw ZuException("NSRangeException", "Range {" + std::to_string(range.location) + ", " +
                                              std::to_string(range.length) + "} out of bounds; length " +
                                              std::to_string(text_.size()));
  }
}

const NSAttributes& NSAttributedString::attributesAtIndex(std::size_t index) const {
  // Asking for one byte rejects an index equal to the length, and any index into an empty text, so
  // runs_ is not empty below.
  checkRange({index, 1});
  std::size_t start = 0;
  for (const Run& run : runs_) {
    if (index < start + run.length) return run.attributes;
    start += run.length;
  }
  return runs_.back().attributes;  // not reached: the runs cover the text
}

NSAttributedString NSAttributedString::attributedSubstringFromRange(NSRange range) const {
  checkRange(range);
  NSAttributedString part;
  part.text_ = text_.substr(range.location, range.length);
  // Clipping leaves the order and the differences between neighbouring runs as they were, so the
  // part needs no merging.
  enumerateAttributesInRangeUsingBlock(range, [&part](const NSAttributes& attributes, NSRange run, bool&) {
    part.runs_.push_back({run.length, attributes});
  });
  return part;
}

void NSAttributedString::enumerateAttributesInRangeUsingBlock(NSRange range, const Block& block) const {
  checkRange(range);
  const std::size_t end = range.location + range.length;
  std::size_t start = 0;
  bool stop = false;
  for (const Run& run : runs_) {
    // With runs of 4 and 3 bytes and the range {2, 3}, the first run gives 2 to 4 and the second 4
    // to 5.
    const std::size_t from = std::max(start, range.location);
    const std::size_t to = std::min(start + run.length, end);
    // From here `start` is the end of this run, which lets the last test leave the loop once the
    // range is covered.
    start += run.length;
    if (from >= to) continue;
    block(run.attributes, {from, to - from}, stop);
    if (stop || start >= end) return;
  }
}

bool NSAttributedString::isEqualToAttributedString(const NSAttributedString& other) const {
  if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    // Fonts, colours and attachments compare by pointer, so two separate but alike objects count
    // as different. Comparing run by run works because edits leave no equal neighbours.
    if (runs_[i].length != other.runs_[i].length || !(runs_[i].attributes == other.runs_[i].attributes)) return false;
  }
  return true;
}

// Cutting a run of 7 bytes at 4 leaves runs of 4 and 3 and returns the index of the second. A
// position already on a boundary adds nothing. Callers check the range first, and call mergeRuns
// afterwards because the two halves carry equal attributes.
std::size_t NSAttributedString::splitAt(std::size_t position) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    if (position == start) return i;
    if (position < start + runs_[i].length) {
      // The tail is measured before the next line shortens the run it is measured from.
      Run tail{start + runs_[i].length - position, runs_[i].attributes};
      runs_[i].length = position - start;
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
      return i + 1;
    }
    start += runs_[i].length;
  }
  return runs_.size();
}

void NSAttributedString::mergeRuns() {
  std::vector<Run> merged;
  for (Run& run : runs_) {
    if (run.length == 0) continue;
    // Comparing with the last run kept, not the last one seen, also joins equal runs that had an
    // empty one between them.
    if (!merged.empty() && merged.back().attributes == run.attributes) {
      merged.back().length += run.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  runs_ = std::move(merged);
}

void NSMutableAttributedString::replaceCharactersInRangeWithString(NSRange range, const std::string& text) {
  checkRange(range);
  NSAttributes attributes;
  if (range.length > 0) {
    attributes = attributesAtIndex(range.location);
  } else if (range.location > 0) {
    attributes = attributesAtIndex(range.location - 1);
  }
  // Without this, text typed over or right after an attachment would carry the attachment too.
  attributes.attachment.reset();
  replaceCharactersInRangeWithAttributedString(range, NSAttributedString(text, std::move(attributes)));
}

void NSMutableAttributedString::replaceCharactersInRangeWithAttributedString(NSRange range,
                                                                            const NSAttributedString& text) {
  checkRange(range);
  // Copied first: `text` may be this string.
  const NSMutableAttributedString insert(text);
  const std::size_t first = splitAt(range.location);
  // The later position is split second: a cut there leaves the index `first` valid, while the
  // reverse order could shift the index found earlier by one.
  const std::size_t last = splitAt(range.location + range.length);
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs_.begin() + static_cast<std::ptrdiff_t>(last));
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first), insert.runs_.begin(), insert.runs_.end());
  // Runs and text are changed separately, and their lengths agree again only after this line.
  text_.replace(range.location, range.length, insert.text_);
  mergeRuns();
}

void NSMutableAttributedString::insertAttributedStringAtIndex(const NSAttributedString& text, std::size_t index) {
  replaceCharactersInRangeWithAttributedString({index, 0}, text);
}

void NSMutableAttributedString::appendAttributedString(const NSAttributedString& text) {
  replaceCharactersInRangeWithAttributedString({length(), 0}, text);
}

void NSMutableAttributedString::deleteCharactersInRange(NSRange range) {
  replaceCharactersInRangeWithAttributedString(range, NSAttributedString());
}

void NSMutableAttributedString::addAttributesRange(const NSAttributes& attributes, NSRange range) {
  checkRange(range);
  const std::size_t first = splitAt(range.location);
  const std::size_t last = splitAt(range.location + range.length);
  for (std::size_t i = first; i < last; ++i) {
    NSAttributes& run = runs_[i].attributes;
    // Unset members are skipped, so this method can add or change an attribute but not remove one.
    // An underline style of None does count as set and replaces Single.
    if (attributes.font) run.font = attributes.font;
    if (attributes.foregroundColor) run.foregroundColor = attributes.foregroundColor;
    if (attributes.paragraphStyle) run.paragraphStyle = attributes.paragraphStyle;
    if (attributes.attachment) run.attachment = attributes.attachment;
    if (attributes.underlineStyle) run.underlineStyle = attributes.underlineStyle;
  }
  // The new values may have made neighbours equal, and the splits may have changed nothing at all;
  // both cases are joined here.
  mergeRuns();
}

void NSMutableAttributedString::setAttributedString(const NSAttributedString& text) {
  replaceCharactersInRangeWithAttributedString({0, length()}, text);
}
