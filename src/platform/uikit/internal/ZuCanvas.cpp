/*
 * Paints shapes, lines, images and glyph masks into a buffer of four bytes a pixel, whose colours
 * are stored unmultiplied by their alpha. Geometry arrives in points; toShape scales it to pixels
 * and boxOf cuts it down to the whole pixels inside the current clip. The painting loops then work
 * out a coverage from 0 to 1 for each pixel centre, multiply it by clipCoverageAt and hand it to
 * blend, which does no bounds check and relies on that box. The clip is kept twice: clipBoxes_
 * starts with the whole canvas and gains one already intersected box for each shape pushed onto
 * clips_.
 */
#include "platform/uikit/internal/ZuCanvas.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

// The size is rounded up, so 10.5 points at scale 1 give 11 pixels, and a negative size gives
// none. The initialisers run in the order the header declares the members, and pixels_ needs
// width_ and height_ set before it. Filling all four channels with 0xff makes opaque white; 0
// makes transparent black.
ZuCanvas::ZuCanvas(CGSize size, CGFloat scale, bool opaque)
    : scale_(scale),
      width_(static_cast<std::size_t>(std::max<CGFloat>(0, std::ceil(size.width * scale)))),
      height_(static_cast<std::size_t>(std::max<CGFloat>(0, std::ceil(size.height * scale)))),
      pixels_(width_ * height_ * 4, opaque ? 0xff : 0) {
  // The base box lets boxOf and the others read clipBoxes_.back() with no clip pushed; popClip
  // stops at an empty clips_ and so leaves it in place.
  clipBoxes_.push_back({0, 0, static_cast<int>(width_), static_cast<int>(height_)});
}

// Takes a pixel centre. A left edge at 2.25 seen from the centre 2.5 gives 0.25 + 0.5 = 0.75, the
// share of the pixel right of the edge. The product of both directions is the answer for a square
// shape, and rounded corners can only lower it.
float ZuCanvas::Shape::coverageAt(float x, float y) const {
  // Distance inside each edge, measured from the pixel's centre.
  float cover = clamp01(std::min(x - x0, x1 - x) + 0.5f) * clamp01(std::min(y - y0, y1 - y) + 0.5f);
  if (radius <= 0 || cover <= 0) return cover;
  // The centre of the corner circle nearest the pixel. Between the circles the coordinate stays
  // the pixel's own, so an equal value below means a straight edge or the inside, where no
  // rounding applies.
  const float cx = x < x0 + radius ? x0 + radius : x > x1 - radius ? x1 - radius : x;
  const float cy = y < y0 + radius ? y0 + radius : y > y1 - radius ? y1 - radius : y;
  if (cx == x || cy == y) return cover;
  // y grows downwards, so a circle centre with a smaller y than the pixel means a bottom corner.
  const std::uint32_t corner = cy < y ? (cx < x ? UIRectCornerBottomRight : UIRectCornerBottomLeft)
                                      : (cx < x ? UIRectCornerTopRight : UIRectCornerTopLeft);
  if ((corners & corner) == 0) return cover;
  const float d = std::hypot(x - cx, y - cy);
  // The arc is smoothed over one pixel: with radius 8, a centre 8.25 away is covered by 0.25.
  return std::min(cover, clamp01(radius - d + 0.5f));
}

ZuCanvas::Shape ZuCanvas::toShape(CGRect rect, CGFloat radius, std::uint32_t corners) const {
  const auto s = static_cast<float>(scale_);
  const float w = static_cast<float>(rect.width()) * s;
  const float h = static_cast<float>(rect.height()) * s;
  // The radius stops at half the shorter side, so that opposite corner circles never overlap: 50
  // on a 40 by 20 pixel shape becomes 10.
  const float r = std::min({static_cast<float>(std::max<CGFloat>(radius, 0)) * s, w / 2, h / 2});
  const float x0 = static_cast<float>(rect.minX()) * s;
  const float y0 = static_cast<float>(rect.minY()) * s;
  return {x0, y0, x0 + w, y0 + h, r, corners};
}

// Rounds outwards, so that partly covered edge pixels are visited, then intersects with the
// current clip box. That keeps the painting loops inside the buffer. Without an overlap the box
// comes out empty or inverted, and loops from x0 to x1 simply do not run.
ZuCanvas::Box ZuCanvas::boxOf(const Shape& shape) const {
  const Box& clip = clipBoxes_.back();
  return {std::max(clip.x0, static_cast<int>(std::floor(shape.x0))),
          std::max(clip.y0, static_cast<int>(std::floor(shape.y0))),
          std::min(clip.x1, static_cast<int>(std::ceil(shape.x1))),
          std::min(clip.y1, static_cast<int>(std::ceil(shape.y1)))};
}

void ZuCanvas::pushClip(CGRect rect, CGFloat cornerRadius, std::uint32_t corners) {
  const Shape shape = toShape(rect, cornerRadius, corners);
  // Square edges clip by whole pixels; rounded ones are tested per pixel.
  const Box box = boxOf({std::round(shape.x0), std::round(shape.y0), std::round(shape.x1), std::round(shape.y1), 0});
  // The box was computed while the outer clip was still on top, so it is already the intersection
  // of all the clips and later code needs to read the last one only.
  clipBoxes_.push_back(box);
  clips_.push_back(shape);
  if (shape.radius > 0) ++roundedClips_;
}

void ZuCanvas::popClip() {
  if (clips_.empty()) return;
  // The count has to be lowered while the shape can still be read. It must match the rounded
  // shapes in clips_, because clipCoverageAt skips its test at 0.
  if (clips_.back().radius > 0) --roundedClips_;
  clips_.pop_back();
  clipBoxes_.pop_back();
}

bool ZuCanvas::isClippedAway() const {
  const Box& box = clipBoxes_.back();
  return box.x0 >= box.x1 || box.y0 >= box.y1;
}

// Nested rounded clips multiply their coverages. Square ones are left out because their boxes have
// already limited the pixels visited.
float ZuCanvas::clipCoverageAt(float x, float y) const {
  if (roundedClips_ == 0) return 1;
  float cover = 1;
  for (const auto& clip : clips_) {
    if (clip.radius > 0) cover *= clip.coverageAt(x, y);
  }
  return cover;
}

// Requires x and y inside the canvas. Colour channels are clamped here, so callers may pass values
// outside 0 to 1.
void ZuCanvas::blend(std::size_t x, std::size_t y, ZuRGBA color, float coverage) {
  const float a = color.alpha * coverage;
  if (a <= 0) return;
  std::uint8_t* p = &pixels_[(y * width_ + x) * 4];
  const float channels[3] = {color.red, color.green, color.blue};
  if (a >= 1) {
    // Opaque: what was there does not show.
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(clamp01(channels[i]) * 255.0f + 0.5f);
    p[3] = 0xff;
    return;
  }
  // Over what is there, which may itself be partly transparent.
  const float below = static_cast<float>(p[3]) / 255.0f * (1 - a);
  // The new alpha. It is above 0 because a is, which makes the division below valid. Dividing by
  // it keeps colours unmultiplied: half opaque red on a transparent pixel gives below 0 and out
  // 0.5, so red is stored as 255 and alpha as 128.
  const float out = a + below;
  for (int i = 0; i < 3; ++i) {
    const float value = (clamp01(channels[i]) * 255.0f * a + static_cast<float>(p[i]) * below) / out;
    p[i] = static_cast<std::uint8_t>(value + 0.5f);
  }
  p[3] = static_cast<std::uint8_t>(out * 255.0f + 0.5f);
}

void ZuCanvas::blurRect(CGRect rect, CGFloat radius) {
  const Box box = boxOf(toShape(rect, 0));
  const int width = box.x1 - box.x0;
  const int height = box.y1 - box.y0;
  // How far each box reaches to either side: 20 points at scale 2 give 13 pixels, a window of 27.
  // A radius that rounds to 0 leaves the picture as it is.
  const int reach = static_cast<int>(std::lround(radius * scale_ / 3));
  if (width <= 0 || height <= 0 || reach <= 0) return;
  // Three box passes each way come close to a Gaussian; the edges repeat.
  std::vector<float> area(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  // Only the three colours are blurred; alpha stays untouched. Working in floats avoids rounding
  // to bytes after each pass.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &pixels_[((static_cast<std::size_t>(box.y0 + y)) * width_ + static_cast<std::size_t>(box.x0 + x)) * 4];
      for (int c = 0; c < 3; ++c) area[(static_cast<std::size_t>(y) * width + x) * 3 + c] = p[c];
    }
  }
  std::vector<float> line;
  // Averages along `lines` lines of `count` pixels, with `index` turning a line and a position
  // into a pixel of the area. A running sum keeps the cost per pixel the same whatever the reach.
  auto pass = [&](int count, int lines, auto index) {
    line.resize(static_cast<std::size_t>(count));
    for (int l = 0; l < lines; ++l) {
      for (int c = 0; c < 3; ++c) {
        // The line is copied first because the area is overwritten while the old values are still
        // needed.
        for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = area[index(l, i) * 3 + c];
        float sum = 0;
        for (int k = -reach; k <= reach; ++k) sum += line[static_cast<std::size_t>(std::clamp(k, 0, count - 1))];
        for (int i = 0; i < count; ++i) {
          area[index(l, i) * 3 + c] = sum / static_cast<float>(2 * reach + 1);
          // Slides the window one pixel on. With reach 1 the sum at position 0 holds pixels 0, 0
          // and 1; adding pixel 2 and dropping pixel 0 leaves 0, 1 and 2 for position 1.
          sum += line[static_cast<std::size_t>(std::min(i + reach + 1, count - 1))] -
                 line[static_cast<std::size_t>(std::max(i - reach, 0))];
        }
      }
    }
  };
  for (int round = 0; round < 3; ++round) {
    pass(width, height, [&](int y, int x) { return static_cast<std::size_t>(y) * width + x; });
    pass(height, width, [&](int x, int y) { return static_cast<std::size_t>(y) * width + x; });
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &pixels_[((static_cast<std::size_t>(box.y0 + y)) * width_ + static_cast<std::size_t>(box.x0 + x)) * 4];
      for (int c = 0; c < 3; ++c) {
        // The running sum can drift by float rounding, so the value is clamped before it becomes a
        // byte.
        p[c] = static_cast<std::uint8_t>(std::clamp(area[(static_cast<std::size_t>(y) * width + x) * 3 + c] + 0.5f, 0.0f, 255.0f));
      }
    }
  }
}

void ZuCanvas::fillRect(CGRect rect, CGFloat cornerRadius, ZuRGBA color, std::uint32_t corners) {
  if (color.alpha <= 0) return;
  const Shape shape = toShape(rect, cornerRadius, corners);
  const Box box = boxOf(shape);
  if (shape.radius <= 0) {
    // Square corners: the coverage is the product of a column's and a row's.
    std::vector<float> columns;
    for (int x = box.x0; x < box.x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      columns.push_back(clamp01(std::min(px - shape.x0, shape.x1 - px) + 0.5f));
    }
    for (int y = box.y0; y < box.y1; ++y) {
      const float py = static_cast<float>(y) + 0.5f;
      const float row = clamp01(std::min(py - shape.y0, shape.y1 - py) + 0.5f);
      for (int x = box.x0; x < box.x1; ++x) {
        // Where a half covered column meets a half covered row the pixel gets 0.25, the same as
        // coverageAt gives for a square shape.
        const float cover = row * columns[std::size_t(x - box.x0)];
        if (cover > 0) blend(std::size_t(x), std::size_t(y), color, cover * clipCoverageAt(float(x) + 0.5f, py));
      }
    }
    return;
  }
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const float cover = shape.coverageAt(px, py);
      if (cover > 0) blend(std::size_t(x), std::size_t(y), color, cover * clipCoverageAt(px, py));
    }
  }
}

// The border is the coverage of the outer shape minus that of an inset one, so both of its edges
// are smoothed. Writing the test as !(strokeEnd > 0) turns away NaN too.
void ZuCanvas::strokeRect(CGRect rect, CGFloat cornerRadius, CGFloat width, ZuRGBA color, CGFloat strokeEnd) {
  if (color.alpha <= 0 || width <= 0 || !(strokeEnd > 0)) return;
  const float cx = static_cast<float>(rect.midX() * scale_);
  const float cy = static_cast<float>(rect.midY() * scale_);
  const float endAngle = static_cast<float>(std::min<CGFloat>(strokeEnd, 1) * 2 * std::numbers::pi);
  // The angle of a point clockwise from straight up, 0 to 2 pi.
  auto angleOf = [cx, cy](float x, float y) {
    // Swapping the usual atan2 arguments puts zero at the top: a point straight right gives pi /
    // 2, and one straight left gives -pi / 2, which becomes 3 pi / 2.
    const float angle = std::atan2(x - cx, cy - y);
    return angle < 0 ? angle + 2 * std::numbers::pi_v<float> : angle;
  };
  const Shape outer = toShape(rect, cornerRadius);
  // The inner radius shrinks by the border's width, 8 becoming 6 for a width of 2, so the border
  // stays equally thick around the corners.
  const Shape inner = toShape(CGRectInset(rect, width, width), std::max<CGFloat>(0, cornerRadius - width));
  // A border so wide that no inside is left is painted as a solid shape.
  const bool hasInner = inner.x1 > inner.x0 && inner.y1 > inner.y0;
  const Box box = boxOf(outer);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      if (strokeEnd < 1 && angleOf(px, py) > endAngle) continue;
      const float cover = outer.coverageAt(px, py) - (hasInner ? inner.coverageAt(px, py) : 0);
      if (cover > 0) blend(std::size_t(x), std::size_t(y), color, cover * clipCoverageAt(px, py));
    }
  }
}

void ZuCanvas::drawLine(CGPoint from, CGPoint to, CGFloat width, ZuRGBA color) {
  // Screens only draw level and upright lines.
  if (from.y == to.y) {
    fillRect({std::min(from.x, to.x), from.y - width / 2, std::abs(to.x - from.x), width}, 0, color);
  } else if (from.x == to.x) {
    fillRect({from.x - width / 2, std::min(from.y, to.y), width, std::abs(to.y - from.y)}, 0, color);
  } else {
    // A slanted line: stamped along its length.
    const CGFloat length = std::hypot(to.x - from.x, to.y - from.y);
    // Dots lie at most one pixel apart: 5 points at scale 2 take 10 steps and 11 dots, both ends
    // included. The minimum of 1 keeps the division by steps valid.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * scale_)));
    for (int i = 0; i <= steps; ++i) {
      const CGFloat t = CGFloat(i) / steps;
      const CGPoint p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
      fillRect({p.x - width / 2, p.y - width / 2, width, width}, width / 2, color);
    }
  }
}

void ZuCanvas::strokePolyline(const std::vector<CGPoint>& points, CGFloat width, ZuRGBA color) {
  // Without points the bounds below would stay infinite and could not be converted to whole
  // pixels.
  if (points.empty() || color.alpha <= 0 || !(width > 0)) return;
  const auto s = static_cast<float>(scale_);
  const float half = static_cast<float>(width) * s / 2;
  std::vector<std::pair<float, float>> pixels;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const CGPoint& point : points) {
    const float px = static_cast<float>(point.x) * s;
    const float py = static_cast<float>(point.y) * s;
    pixels.emplace_back(px, py);
    x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
  }
  // Grown by half the width and one more pixel, which leaves room for the smoothed rim.
  const Box box = boxOf({x0 - half - 1, y0 - half - 1, x1 + half + 1, y1 + half + 1, 0});
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // The distance to the nearest segment: round caps and joins follow.
      float nearest = INFINITY;
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto [ax, ay] = pixels[i];
        // The last point is paired with itself, a segment of no length; this is what lets a single
        // point paint a dot.
        const auto [bx, by] = pixels[i + 1 < pixels.size() ? i + 1 : i];
        const float dx = bx - ax, dy = by - ay;
        const float lengthSquared = dx * dx + dy * dy;
        // The place on the segment closest to the pixel, held between its ends. A segment without
        // length uses its start, which avoids dividing by zero.
        const float t = lengthSquared > 0 ? clamp01(((px - ax) * dx + (py - ay) * dy) / lengthSquared) : 0;
        nearest = std::min(nearest, std::hypot(px - (ax + t * dx), py - (ay + t * dy)));
      }
      // Blending once, after the nearest segment is known, keeps a translucent line from getting
      // darker where segments meet.
      const float cover = clamp01(half - nearest + 0.5f);
      if (cover > 0) blend(std::size_t(x), std::size_t(y), color, cover * clipCoverageAt(px, py));
    }
  }
}

void ZuCanvas::drawImage(const UIImage& image, CGRect rect, const ZuRGBA* tint, float alpha) {
  if (image.pixelWidth() == 0 || image.pixelHeight() == 0 || rect.isEmpty()) return;
  const Shape shape = toShape(rect, 0);
  const Box box = boxOf(shape);
  const float sw = shape.x1 - shape.x0;
  const float sh = shape.y1 - shape.y0;
  const Bytes& source = image.pixels();
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Nearest source pixel, in the stored (upright) orientation.
      const auto sx =
          std::min(image.pixelWidth() - 1,
                   static_cast<std::size_t>(std::max(0.0f, (px - shape.x0) / sw * float(image.pixelWidth()))));
      // The limits matter at partly covered edges: with the shape's top at 2.75, the centre 2.5
      // lies above it, and the negative result must become 0 before the cast to an unsigned type.
      // The upper limit does the same for the last row, and sx works alike across.
      const auto sy =
          std::min(image.pixelHeight() - 1,
                   static_cast<std::size_t>(std::max(0.0f, (py - shape.y0) / sh * float(image.pixelHeight()))));
      const std::uint8_t* s = &source[(sy * image.pixelWidth() + sx) * 4];
      ZuRGBA color = tint ? *tint : ZuRGBA{s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, 1};
      // The alphas of the tint, the source pixel and the caller multiply; an untinted image starts
      // from 1.
      color.alpha *= s[3] / 255.0f * alpha;
      blend(std::size_t(x), std::size_t(y), color, shape.coverageAt(px, py) * clipCoverageAt(px, py));
    }
  }
}

// Left and top are pixels, not points, and may be negative: each position is tested against the
// clip box before it is cast to an unsigned index.
void ZuCanvas::drawCoverage(const std::uint8_t* coverage, int width, int rows, int pitch, int left, int top,
                            ZuRGBA color) {
  const Box& clip = clipBoxes_.back();
  for (int row = 0; row < rows; ++row) {
    const int y = top + row;
    if (y < clip.y0 || y >= clip.y1) continue;
    for (int col = 0; col < width; ++col) {
      const int x = left + col;
      if (x < clip.x0 || x >= clip.x1) continue;
      // Rows are stepped by pitch, which may be larger than width when rows are padded.
      const std::uint8_t c = coverage[row * pitch + col];
      if (c == 0) continue;
      const float cover = c / 255.0f * clipCoverageAt(float(x) + 0.5f, float(y) + 0.5f);
      blend(std::size_t(x), std::size_t(y), color, cover);
    }
  }
}

std::shared_ptr<UIImage> ZuCanvas::takeImage() {
  auto image = std::make_shared<UIImage>(width_, height_, std::move(pixels_), scale_);
  width_ = height_ = 0;
  pixels_.clear();
  // An empty base box makes later drawing find no pixels, so nothing is written to the buffer that
  // was given away.
  clipBoxes_.assign(1, Box{0, 0, 0, 0});
  return image;
}

std::shared_ptr<UIImage> ZuCanvas::copyImage() const {
  return std::make_shared<UIImage>(width_, height_, pixels_, scale_);
}
