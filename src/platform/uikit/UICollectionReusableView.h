#pragma once
// UICollectionReusableView: a view that a collection view hands out and
// takes back for reuse: its cells, and the headers and footers of its
// sections, each pooled under the reuse identifier it was registered with.

#include <optional>
#include <string>

#include "platform/uikit/UIView.h"

class UICollectionReusableView : public UIView {
 public:
  explicit UICollectionReusableView(CGRect frame = CGRectZero) : UIView(frame) {}

  const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }

  // Called before the collection view hands the view out again.
  virtual void prepareForReuse() {}

 private:
  friend class UICollectionView;
  std::optional<std::string> reuseIdentifier_;
};
