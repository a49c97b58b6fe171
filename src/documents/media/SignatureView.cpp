/*
 * Turns touches into a signature picture. While the finger moves, each new piece is painted
 * straight onto the image in the foreground style; when it lifts, the picture saved at the start
 * of the stroke comes back and a smoothed line in the background style is drawn on it instead. The
 * smoothing first thins the points with douglasPeucker and then rounds the line with catmullRom.
 * Finished strokes exist only as pixels in the image, so only the current stroke has points.
 */
#include "documents/media/SignatureView.h"

#include <cmath>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIGraphicsImageContext.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UITouch.h"

namespace {

// Measured in the view's coordinates: a larger value drops more points.
constexpr float kThinningEpsilon = 2.0f;
constexpr int kSmoothingSegments = 4;

// The distance of q from the line through a and b, in 32-bit floats; not a
// number when q is a or a is b.
float distanceFromLine(CGPoint q, CGPoint a, CGPoint b) {
  // Takes the angle at a between q and b, then the sine times the length from a to q. For q (3,4),
  // a (0,0) and b (10,0) the lengths are 5 and 10, the cosine is 30/50 = 0.6, the sine 0.8 and the
  // distance 4.
  const double ux = q.x - a.x, uy = q.y - a.y;
  const double vx = b.x - a.x, vy = b.y - a.y;
  const auto lengthU = static_cast<float>(std::sqrt(ux * ux + uy * uy));
  const auto lengthV = static_cast<float>(std::sqrt(vx * vx + vy * vy));
  const float product = lengthU * lengthV;
  const double cosine = (ux * vx + uy * vy) / static_cast<double>(product);
  const auto angle = static_cast<float>(std::acos(cosine));
  return static_cast<float>(std::sin(angle) * lengthU);
}

void postDrawing(const char* name) {
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(name, nullptr);
}

}  // namespace

SignatureView::SignatureView(CGRect frame, std::optional<Bytes> imageData, OnSignatureChanged onSignatureChanged)
    : UIImageView(frame),
      foregroundLineColor(UIColor::redColor()),
      backgroundLineColor(UIColor::blackColor()),
      imageData_(std::move(imageData)),
      onSignatureChanged_(std::move(onSignatureChanged)) {
  // An image view does not take touches by default.
  setUserInteractionEnabled(true);
  setBackgroundImageWithData(imageData_);
}

// Keeps both end points and, between them, the points that stand out by more than epsilon. With
// epsilon 2, (0,0), (5,4), (10,0) stays whole because the middle lies 4 away; with (5,1) in the
// middle only the ends remain.
std::vector<CGPoint> SignatureView::douglasPeucker(const std::vector<CGPoint>& points, float epsilon) {
  const std::size_t n = points.size();
  if (n < 3) return points;
  float largest = 0;
  std::size_t index = 0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const float distance = distanceFromLine(points[i], points.front(), points.back());
    // Only a strictly greater distance counts, so NaN never does.
    if (distance > largest) {
      largest = distance;
      index = i;
    }
  }
  if (!(largest > epsilon)) return {points.front(), points.back()};
  // The split point is never an end point, so both parts are shorter than the whole and the
  // recursion ends.
  auto first = douglasPeucker({points.begin(), points.begin() + std::ptrdiff_t(index) + 1}, epsilon);
  auto second = douglasPeucker({points.begin() + std::ptrdiff_t(index), points.end()}, epsilon);
  // The split point closes the first part and opens the second; one copy has to go.
  first.pop_back();
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Weights of four neighbouring points for a place t between the middle two. They add up to 1: t =
// 0 gives (0, 1, 0, 0), the second point itself, and t = 0.5 gives (-0.0625, 0.5625, 0.5625,
// -0.0625).
std::array<float, 4> SignatureView::catmullRomCoefficients(float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return {(2 * t2 - t3 - t) / 2, (3 * t3 - 5 * t2 + 2) / 2, (4 * t2 - 3 * t3 + t) / 2, (t3 - t2) / 2};
}

// Puts segments - 1 new points into each gap and keeps the given ones exactly, so n points become
// (n - 1) * segments + 1: 4 points with 4 segments give 13. Fewer than 4 points come back
// unchanged.
std::vector<CGPoint> SignatureView::catmullRom(const std::vector<CGPoint>& points, int segments) {
  const std::size_t n = points.size();
  if (n < 4 || segments < 1) return points;
  std::vector<std::array<float, 4>> rows;
  float t = 0;
  for (int j = 0; j < segments; ++j) {
    rows.push_back(catmullRomCoefficients(t));
    // With 4 segments the rows stand for t = 0, 0.25, 0.5 and 0.75. The loops below start at row
    // 1, as the given points are copied rather than computed.
    t += 1.0f / static_cast<float>(segments);
  }
  // The weighted sum of four points, each coordinate a 32-bit float.
  auto mix = [](CGPoint p0, CGPoint p1, CGPoint p2, CGPoint p3, const std::array<float, 4>& b) {
    return CGPoint{static_cast<float>(p0.x * b[0] + p1.x * b[1] + p2.x * b[2] + p3.x * b[3]),
                   static_cast<float>(p0.y * b[0] + p1.y * b[1] + p2.y * b[2] + p3.y * b[3])};
  };
  std::vector<CGPoint> out{points[0]};
  // Before the first point and after the last, the end points repeat.
  for (int j = 1; j < segments; ++j) out.push_back(mix(points[0], points[0], points[1], points[2], rows[std::size_t(j)]));
  for (std::size_t g = 1; g + 2 < n; ++g) {
    out.push_back(points[g]);
    for (int j = 1; j < segments; ++j) {
      out.push_back(mix(points[g - 1], points[g], points[g + 1], points[g + 2], rows[std::size_t(j)]));
    }
  }
  out.push_back(points[n - 2]);
  for (int j = 1; j < segments; ++j) {
    out.push_back(mix(points[n - 3], points[n - 2], points[n - 1], points[n - 1], rows[std::size_t(j)]));
  }
  out.push_back(points[n - 1]);
  return out;
}

void SignatureView::setBackgroundImageWithData(const std::optional<Bytes>& data) {
  // No data leaves the present image alone, while data that does not decode still replaces it,
  // with an empty transparent picture.
  if (!data) return;
  auto background = UIImage::imageWithData(*data);
  const CGFloat w = width(), h = height();
  UIGraphicsImageContext context({w, h}, false, 0);
  if (background && background->size().width > 0 && background->size().height > 0 && w > 0 && h > 0) {
    const auto iw = static_cast<float>(background->size().width);
    const auto ih = static_cast<float>(background->size().height);
    // Fits the whole picture inside the view by its tighter side. A 400 x 100 picture in a 200 x
    // 100 view has ratio 4 against 2, so the scale is 400 / 200 = 2 and it is drawn 200 x 50, with
    // 25 above and below.
    const float scale = iw / ih > static_cast<float>(w / h) ? iw / static_cast<float>(w) : ih / static_cast<float>(h);
    const float drawnWidth = std::round(iw / scale);
    const float drawnHeight = std::round(ih / scale);
    context.drawImageInRect(*background, {(w - drawnWidth) * 0.5, (h - drawnHeight) * 0.5, drawnWidth, drawnHeight});
  }
  setImage(context.imageFromCurrentImageContext());
}

void SignatureView::clearWithImageData(const std::optional<Bytes>& data) {
  blank_ = true;
  clearWithColor(*UIColor::whiteColor());
  // With data this replaces the white picture just made; without data the white stays.
  setBackgroundImageWithData(data);
}

void SignatureView::clearWithColor(const UIColor& color) {
  UIGraphicsImageContext context(size(), false, 1);
  // The old image lies under the fill, so it would show through a colour that is not opaque.
  if (image()) context.drawImageInRect(*image(), bounds());
  context.fillRectWithColor(bounds(), color);
  setImage(context.imageFromCurrentImageContext());
}

std::optional<Bytes> SignatureView::signatureData() const {
  if (!image()) return std::nullopt;
  return UIImagePNGRepresentation(*image());
}

// Scales the current image to the size of the picture the view was created with. A view created
// without data, or with data that does not decode, has no such size and gives no value.
std::optional<Bytes> SignatureView::originalSizedSignatureData() const {
  if (!imageData_) return std::nullopt;
  auto background = UIImage::imageWithData(*imageData_);
  if (!background) return std::nullopt;
  const CGSize size = background->size();
  UIGraphicsImageContext context(size, false, 1);
  if (image()) context.drawImageInRect(*image(), {0, 0, size.width, size.height});
  return UIImagePNGRepresentation(*context.imageFromCurrentImageContext());
}

// Draws base and the line into a new picture and leaves base as it was, which is what lets
// touchesEnded go back to tempImage_. A null base gives the line alone.
std::shared_ptr<UIImage> SignatureView::pictureWithLines(const std::shared_ptr<UIImage>& base,
                                                         const std::vector<CGPoint>& points, const UIColor& color,
                                                         CGFloat lineWidth) const {
  UIGraphicsImageContext context(size(), false, 0);
  if (base) context.drawImageInRect(*base, bounds());
  context.setLineCap(UIGraphicsImageContext::LineCap::Round);
  context.setLineWidth(lineWidth);
  context.setStrokeColor(std::make_shared<UIColor>(color));
  context.strokeLinesThroughPoints(points);
  return context.imageFromCurrentImageContext();
}

void SignatureView::touchesBegan(UITouch& touch) {
  // The start is announced once; the flag stays set until touchesEnded clears it.
  if (!drawing_) {
    drawing_ = true;
    postDrawing(kDrawingStarted);
  }
  const CGPoint point = touch.locationInView(this);
  drawnPoints_ = {point};
  previousPoint_ = point;
  // The picture before this stroke, to which touchesEnded returns.
  tempImage_ = image();
}

void SignatureView::touchesMoved(UITouch& touch) {
  const CGPoint point = touch.locationInView(this);
  drawnPoints_.push_back(point);
  // Only the newest piece is drawn, over an image that already holds the earlier ones, so a move
  // costs the same however long the stroke is.
  setImage(pictureWithLines(image(), {previousPoint_, point}, *foregroundLineColor, foregroundLineWidth));
  previousPoint_ = point;
  // Set only by a move: a touch that begins and ends in place leaves blank_ as it was.
  blank_ = false;
}

void SignatureView::touchesEnded(UITouch& /*touch*/) {
  const auto smooth = catmullRom(douglasPeucker(drawnPoints_, kThinningEpsilon), kSmoothingSegments);
  // Starting from tempImage_ rather than the current image drops the raw line drawn during the
  // moves.
  setImage(pictureWithLines(tempImage_, smooth, *backgroundLineColor, backgroundLineWidth));
  drawnPoints_.clear();
  tempImage_.reset();
  if (!drawing_) return;
  drawing_ = false;
  postDrawing(kDrawingFinished);
  if (onSignatureChanged_) {
    // The copy keeps the function alive during the call, even if the handler lets go of this view.
    auto report = onSignatureChanged_;
    report(signatureData(), originalSizedSignatureData(), signatureImage());
  }
}

void SignatureView::touchesCancelled(UITouch& /*touch*/) {}
