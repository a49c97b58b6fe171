#pragma once
// ZuCanvas: an RGBA picture in pixels that the screen renderer and bitmap
// contexts paint on, in points at a scale: rectangles with rounded corners
// (filled or stroked; a fill or a clip may round only some corners), lines,
// images and glyph coverage, all clipped to a stack of rounded rectangles and
// blended over what is there.
//
//   ZuCanvas canvas({320, 480}, 2);                 // 640 x 960 pixels, white
//   canvas.pushClip({10, 10, 100, 40}, 8);
//   canvas.fillRect({0, 0, 320, 480}, 0, {1, 0, 0, 1});   // a red rounded box
//   canvas.popClip();
//
// Edges are smoothed by the share of each pixel the shape covers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIBezierPath.h"
#include "platform/uikit/UIImage.h"

struct ZuRGBA {
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 0;
};

class ZuCanvas {
 public:
  // White and opaque, or transparent when not `opaque`.
  ZuCanvas(CGSize size, CGFloat scale, bool opaque = true);

  CGFloat scale() const { return scale_; }
  std::size_t pixelWidth() const { return width_; }
  std::size_t pixelHeight() const { return height_; }

  // Narrows the clip to the rounded rectangle, rounded at the corners given
  // (UIRectCorner flags); each push needs its pop.
  void pushClip(CGRect rect, CGFloat cornerRadius, std::uint32_t corners = UIRectCornerAllCorners);
  void popClip();
  // Whether nothing can be painted now.
  bool isClippedAway() const;

  void fillRect(CGRect rect, CGFloat cornerRadius, ZuRGBA color, std::uint32_t corners = UIRectCornerAllCorners);
  // A border inside the rectangle's edge; `strokeEnd` below 1 draws only
  // that part of it, clockwise from the middle of the top edge.
  void strokeRect(CGRect rect, CGFloat cornerRadius, CGFloat width, ZuRGBA color, CGFloat strokeEnd = 1);
  // Smears what is painted in the rectangle (within the clip) over about
  // `radius` points, as a blur behind a translucent layer does.
  void blurRect(CGRect rect, CGFloat radius);
  void fillEllipse(CGRect rect, ZuRGBA color) { fillRect(rect, std::min(rect.width(), rect.height()) / 2, color); }
  // A straight line of that width between two points, square ends.
  void drawLine(CGPoint from, CGPoint to, CGFloat width, ZuRGBA color);
  // Straight lines of that width through the points in order, with round
  // caps and joins, each pixel painted once; one point paints a dot.
  void strokePolyline(const std::vector<CGPoint>& points, CGFloat width, ZuRGBA color);
  // The image stretched into the rectangle; with a tint, only its opacity
  // counts and it takes the tint's colour.
  void drawImage(const UIImage& image, CGRect rect, const ZuRGBA* tint, float alpha);
  // Coverage values (0..255), `pitch` bytes a row, with their top left at
  // that pixel.
  void drawCoverage(const std::uint8_t* coverage, int width, int rows, int pitch, int left, int top, ZuRGBA color);

  // The picture as an image at the canvas's scale; the canvas is left empty.
  std::shared_ptr<UIImage> takeImage();
  // The picture so far, the canvas kept.
  std::shared_ptr<UIImage> copyImage() const;

 private:
  struct Shape {
    float x0, y0, x1, y1, radius;  // in pixels
    std::uint32_t corners = UIRectCornerAllCorners;
    float coverageAt(float x, float y) const;
  };
  struct Box {
    int x0, y0, x1, y1;
  };
  Shape toShape(CGRect rect, CGFloat radius, std::uint32_t corners = UIRectCornerAllCorners) const;
  Box boxOf(const Shape& shape) const;
  float clipCoverageAt(float x, float y) const;
  void blend(std::size_t x, std::size_t y, ZuRGBA color, float coverage);

  CGFloat scale_;
  std::size_t width_;
  std::size_t height_;
  Bytes pixels_;
  std::vector<Shape> clips_;  // only rounded ones are tested per pixel
  std::vector<Box> clipBoxes_;
  int roundedClips_ = 0;
};
