#pragma once
// ZuScreenRenderer: draws a view tree as a picture, so that a person can look
// at a screen the headless toolkit lays out. Tests never compare pictures;
// they write them for people and check the tree with ZuLayoutCheck.
//
//   ZuScreenRenderer renderer;                     // scale 2: two pixels a point
//   renderer.writePNGOfViewToFile(*window, "build/screens/inbox.png");
//
// What is drawn, back to front, for each shown view (hidden views and views
// with opacity below 0.01 are skipped; opacity multiplies down the tree):
// the layer's shadow; the background colour with the layer's rounded
// corners; the view's own content (a label's lines as ZuTextLayout gives
// them in the label's drawTextInRect, a blur's tint, a date picker's value,
// an image fitted by the content mode and tinted when it is a template, the
// controls' tracks, thumbs and segments, a text field's text or placeholder, a navigation
// bar's background, a table's separators and a cell's accessory) and the
// subviews, both clipped to the view's rounded bounds when it clips; the
// border last. A window gets the status bar over its top kStatusBarHeight points,
// unless the application hides it, and, while its keyboard is up, the
// stand-in keyboard over its bottom UIKeyboard::kHeight points, under the
// accessory view that rides on it.
//
// Text stands where the toolkit measures it: each line is shaped with the
// face's own advances and kerning (internal/ZuTextShaper.h) and drawn with
// the same face's glyphs (see internal/ZuFontFiles.h for where the font
// files are looked up). The page behind everything is white.

#include <memory>
#include <string>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

class ZuGlyphRasterizer;

class ZuScreenRenderer {
 public:
  // Raises "ZuFontNotFoundException" when the font files cannot be found.
  explicit ZuScreenRenderer(CGFloat scale = 2);
  ~ZuScreenRenderer();
  ZuScreenRenderer(const ZuScreenRenderer&) = delete;
  ZuScreenRenderer& operator=(const ZuScreenRenderer&) = delete;

  CGFloat scale() const { return scale_; }

  // The view and what it shows, at the view's size. Lays nothing out: the
  // caller lays out first when it wants the picture current.
  std::shared_ptr<UIImage> imageOfView(const UIView& view);
  // Writes the picture as PNG, making the file's folder when missing; NO
  // when it cannot be written.
  bool writePNGOfViewToFile(const UIView& view, const std::string& path);

 private:
  CGFloat scale_;
  std::unique_ptr<ZuGlyphRasterizer> glyphs_;
};
