#pragma once
// SignatureView: the drawing surface of the canvas input: an image view a
// finger draws on, over an optional background picture. While the finger
// moves each segment is drawn at once in the live colour; when it lifts,
// the stroke is thinned (Douglas-Peucker, 2 points), smoothed (Catmull-Rom,
// 4 segments a span) and drawn again in the final colour over the picture
// as it was before the stroke. Each finished stroke is reported, and the
// start and end of drawing are announced ("SignatureDrawingStarted",
// "SignatureDrawingFinished", no object) so that a scrolling host holds
// still meanwhile.
//
//   auto pad = std::make_shared<SignatureView>(CGRect{0, 0, 300, 160}, pageData,
//       [](const std::optional<Bytes>& png, const std::optional<Bytes>& pagePng, const std::shared_ptr<UIImage>&) {
//         store(pagePng ? pagePng : png);
//       });
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/UIImageView.h"

class UIColor;

class SignatureView : public UIImageView {
 public:
  static constexpr const char* kDrawingStarted = "SignatureDrawingStarted";
  static constexpr const char* kDrawingFinished = "SignatureDrawingFinished";
  // The drawing as PNG, the drawing at the background's size as PNG (none
  // without a background), and the picture.
  using OnSignatureChanged = std::function<void(const std::optional<Bytes>& signatureData,
                                                const std::optional<Bytes>& originalSizedSignatureData,
                                                const std::shared_ptr<UIImage>& signatureImage)>;

  explicit SignatureView(CGRect frame, std::optional<Bytes> imageData = std::nullopt,
                         OnSignatureChanged onSignatureChanged = nullptr);

  // The points kept of a stroke: those farther than epsilon from the line
  // between the ends, found by halving; fewer than 3 points stay.
  static std::vector<CGPoint> douglasPeucker(const std::vector<CGPoint>& points, float epsilon);
  // The uniform Catmull-Rom spline through the points, `segments` a span;
  // fewer than 4 points stay.
  static std::vector<CGPoint> catmullRom(const std::vector<CGPoint>& points, int segments);
  // The four weights of the spline at t (b0 to b3), in 32-bit floats.
  static std::array<float, 4> catmullRomCoefficients(float t);

  // The picture becomes the background fitted into the view; no data
  // changes nothing.
  void setBackgroundImageWithData(const std::optional<Bytes>& data);
  void setSignatureData(const std::optional<Bytes>& data) { setBackgroundImageWithData(data); }
  // White, then the fitted background when data is given; blank again.
  void clearWithImageData(const std::optional<Bytes>& data);
  void clearWithColor(const UIColor& color);

  std::shared_ptr<UIImage> signatureImage() const { return image(); }
  // The picture as PNG; none without one.
  std::optional<Bytes> signatureData() const;
  // The picture stretched to the background image's size, as PNG; none
  // without a background.
  std::optional<Bytes> originalSizedSignatureData() const;

  bool isBlank() const { return blank_; }
  bool isDrawing() const { return drawing_; }

  void touchesBegan(UITouch& touch) override;
  void touchesMoved(UITouch& touch) override;
  void touchesEnded(UITouch& touch) override;
  void touchesCancelled(UITouch& touch) override;

  std::shared_ptr<UIColor> foregroundLineColor;
  CGFloat foregroundLineWidth = 3.0;
  std::shared_ptr<UIColor> backgroundLineColor;
  CGFloat backgroundLineWidth = 3.0;

 private:
  // A new picture: `base` with the line through the points over it.
  std::shared_ptr<UIImage> pictureWithLines(const std::shared_ptr<UIImage>& base, const std::vector<CGPoint>& points,
                                            const UIColor& color, CGFloat width) const;

  std::optional<Bytes> imageData_;
  OnSignatureChanged onSignatureChanged_;
  std::vector<CGPoint> drawnPoints_;
  CGPoint previousPoint_{};
  std::shared_ptr<UIImage> tempImage_;
  bool blank_ = true;
  bool drawing_ = false;
};
