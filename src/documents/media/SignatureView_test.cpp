/*
 * Checks the drawing surface in two ways. The static thinning and smoothing functions run on short
 * point lists whose results can be worked out by hand. The other tests drive a surface with
 * made-up touches through stroke(), then look at what the callback hands over: the PNGs are
 * decoded for their size, and single pixels are read for their colour. Notifications are gathered
 * as words in one string, so their order is checked as well as their number.
 */
#include "documents/media/SignatureView.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIGraphicsImageContext.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UITouch.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Each number is cut, not rounded, to six characters: 10 becomes "10.000" and 1.5 becomes
// "1.5000". Expected texts must be written that way.
std::string pointsText(const std::vector<CGPoint>& points) {
  std::string text;
  for (const CGPoint& p : points) text += "(" + std::to_string(p.x).substr(0, 6) + "," + std::to_string(p.y).substr(0, 6) + ")";
  return text;
}

// A white picture of that many pixels, as PNG.
Bytes whitePicture(CGFloat width, CGFloat height) {
  // The scale of 1 makes a point one pixel, so the PNG decodes to exactly the size asked for.
  UIGraphicsImageContext context({width, height}, true, 1);
  return UIImagePNGRepresentation(*context.imageFromCurrentImageContext());
}

struct DrawingLog {
  std::string log;
  void started(const NSNotification&) { log += "started "; }
  void finished(const NSNotification&) { log += "finished "; }
};

class SignatureViewTest : public ::testing::Test {
 protected:
  // A finger through the points on the pad.
  void stroke(SignatureView& pad, const std::vector<CGPoint>& points) {
    // The pad must be owned by a shared_ptr for shared_from_this(), and front() needs at least one
    // point. A single point skips the loop below, which makes the stroke a tap.
    auto view = std::static_pointer_cast<UIView>(pad.shared_from_this());
    UITouch touch(view, points.front(), UITouchPhase::Began);
    pad.touchesBegan(touch);
    for (std::size_t i = 1; i < points.size(); ++i) {
      touch.setLocationInWindow(points[i]);
      pad.touchesMoved(touch);
    }
    pad.touchesEnded(touch);
  }

  ZuTaskEnvironment env_;
};

TEST_F(SignatureViewTest, StrokesAreThinnedThenSmoothed) {
  // The weights at a quarter, as the surface computes them in 32-bit floats.
  const auto quarter = SignatureView::catmullRomCoefficients(0.25f);
  // Exact comparison works here because a float holds these four fractions without rounding. They
  // add up to 1.
  EXPECT_EQ(quarter[0], -0.0703125f);
  EXPECT_EQ(quarter[1], 0.8671875f);
  EXPECT_EQ(quarter[2], 0.2265625f);
  EXPECT_EQ(quarter[3], -0.0234375f);

  const std::vector<CGPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const auto smooth = SignatureView::catmullRom(square, 4);
  // Four points with four segments a span give 4 + 3 * 3 = 13, so the given points stand at
  // indexes 0, 4, 8 and 12.
  ASSERT_EQ(smooth.size(), 13u) << "n + (n - 1)(s - 1)";
  EXPECT_EQ(smooth[4].x, 10);
  EXPECT_EQ(smooth[8].y, 10);
  // The first span has no point before it, so (0, 0) counts twice: x is 2.265625 - 0.234375 =
  // 2.03125.
  EXPECT_FLOAT_EQ(static_cast<float>(smooth[1].x), 10 * 0.2265625f - 0.0234375f * 10) << "before the first, the first";
  EXPECT_EQ(SignatureView::catmullRom({{0, 0}, {1, 1}, {2, 0}}, 4).size(), 3u) << "three points stay";

  struct Case {
    const char* name;
    std::vector<CGPoint> points;
    std::string kept;
  };
  // The limit is 2. The point (5, 1.5) lies 1.5 from its line and goes; the corner (10, 0) lies
  // about 7.07 from the line to (10, 10) and stays.
  const Case cases[] = {
      {"on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, "(0.0000,0.0000)(4.0000,4.0000)"},
      {"within two points", {{0, 0}, {5, 1.5}, {10, 0}}, "(0.0000,0.0000)(10.000,0.0000)"},
      {"a corner", {{0, 0}, {10, 0}, {10, 10}}, "(0.0000,0.0000)(10.000,0.0000)(10.000,10.000)"},
      {"a zigzag keeps every turn", {{0, 0}, {5, 5}, {10, 0}, {15, 5}, {20, 0}},
       "(0.0000,0.0000)(5.0000,5.0000)(10.000,0.0000)(15.000,5.0000)(20.000,0.0000)"},
      {"back where it began", {{0, 0}, {10, 10}, {0, 0}}, "(0.0000,0.0000)(0.0000,0.0000)"},
      {"two points", {{1, 1}, {2, 2}}, "(1.0000,1.0000)(2.0000,2.0000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pointsText(SignatureView::douglasPeucker(c.points, 2.0f)), c.kept);
  }
}

TEST_F(SignatureViewTest, AStrokeIsReportedAsPNGAndAtTheBackgroundsOwnSize) {
  std::optional<Bytes> drawn, pageSized;
  int reports = 0;
  auto pad = std::make_shared<SignatureView>(
      CGRect{0, 0, 300, 150}, whitePicture(1200, 800),
      [&](const std::optional<Bytes>& png, const std::optional<Bytes>& original, const std::shared_ptr<UIImage>&) {
        drawn = png, pageSized = original, ++reports;
      });
  auto log = std::make_shared<DrawingLog>();
  auto center = NSNotificationCenter::defaultCenter();
  center->addObserverSelectorNameObject(log, &DrawingLog::started, SignatureView::kDrawingStarted);
  center->addObserverSelectorNameObject(log, &DrawingLog::finished, SignatureView::kDrawingFinished);

  stroke(*pad, {{20, 20}, {60, 80}, {120, 40}, {200, 100}});
  EXPECT_EQ(log->log, "started finished ");
  EXPECT_FALSE(pad->isBlank());
  ASSERT_EQ(reports, 1);
  ASSERT_TRUE(drawn && pageSized);
  auto original = UIImageWithPNGData(*pageSized, 1);
  ASSERT_TRUE(original);
  EXPECT_EQ(original->size().width, 1200);
  EXPECT_EQ(original->size().height, 800);
  auto view = UIImageWithPNGData(*drawn, 1);
  ASSERT_TRUE(view);
  // The smooth stroke is black over the white page, at the screen's scale.
  const CGFloat scale = pad->signatureImage()->scale();
  // Takes points and returns the first of the pixel's four bytes. At a scale of 2, (60, 80) is
  // column 120 of row 160.
  const auto at = [&](CGFloat x, CGFloat y) {
    return view->pixels()[(std::size_t(y * scale) * view->pixelWidth() + std::size_t(x * scale)) * 4];
  };
  // A 1200 x 800 page fits 225 x 150 points, centred.
  EXPECT_EQ(at(60, 80), 0);
  // The fitted page spans x from 37.5 to 262.5, so this point is on the page but away from the
  // stroke.
  EXPECT_EQ(at(250, 20), 255);

  // A tap reports and announces too, and changes nothing.
  stroke(*pad, {{5, 5}});
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(log->log, "started finished started finished ");

  pad->clearWithImageData(std::nullopt);
  EXPECT_TRUE(pad->isBlank());
  EXPECT_EQ(pad->signatureImage()->pixels()[(40 * pad->signatureImage()->pixelWidth() + 40) * 4], 255) << "white";
}

TEST_F(SignatureViewTest, ASurfaceWithoutBackgroundHasNoPageSizedDrawing) {
  std::optional<Bytes> drawn, pageSized;
  auto pad = std::make_shared<SignatureView>(
      CGRect{0, 0, 100, 50}, std::nullopt,
      [&](const std::optional<Bytes>& png, const std::optional<Bytes>& original, const std::shared_ptr<UIImage>&) {
        drawn = png, pageSized = original;
      });
  EXPECT_FALSE(pad->signatureData()) << "no picture before the first stroke";
  // Two points are too few to be thinned or smoothed, so this stroke stays a straight line.
  stroke(*pad, {{10, 10}, {90, 40}});
  EXPECT_TRUE(drawn);
  EXPECT_FALSE(pageSized);
}

}  // namespace
