#pragma once
// Points, sizes, rectangles and edge insets in points, as views use them.
//
//   CGRect frame{10, 20, 100, 44};
//   frame.maxY();                           // 64
//   CGRectIntegral({2.5, 0, 10, 10.4});     // {2, 0, 11, 11}

#include <iosfwd>
#include <string>

using CGFloat = double;

struct CGPoint {
  CGFloat x = 0;
  CGFloat y = 0;
  bool operator==(const CGPoint&) const = default;
};

struct CGSize {
  CGFloat width = 0;
  CGFloat height = 0;
  bool operator==(const CGSize&) const = default;
};

struct CGRect {
  CGPoint origin;
  CGSize size;

  CGRect() = default;
  CGRect(CGPoint o, CGSize s) : origin(o), size(s) {}
  CGRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) : origin{x, y}, size{width, height} {}

  CGFloat minX() const { return origin.x; }
  CGFloat minY() const { return origin.y; }
  CGFloat maxX() const { return origin.x + size.width; }
  CGFloat maxY() const { return origin.y + size.height; }
  CGFloat midX() const { return origin.x + size.width / 2; }
  CGFloat midY() const { return origin.y + size.height / 2; }
  CGFloat width() const { return size.width; }
  CGFloat height() const { return size.height; }
  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

  // Whether the point lies inside; the far edges are outside.
  bool containsPoint(CGPoint p) const;

  bool operator==(const CGRect&) const = default;
};

// Space kept free inside a rectangle, per edge.
struct UIEdgeInsets {
  CGFloat top = 0;
  CGFloat left = 0;
  CGFloat bottom = 0;
  CGFloat right = 0;
  bool operator==(const UIEdgeInsets&) const = default;
};

inline constexpr CGPoint CGPointZero{};
inline constexpr CGSize CGSizeZero{};
inline const CGRect CGRectZero{};

// The smallest rectangle with whole-number origin and size that contains the
// rectangle: origin rounded down, far edges rounded up.
CGRect CGRectIntegral(const CGRect& rect);

// The rectangle moved in by dx on the left and right and dy at the top and
// bottom (out for negative values).
CGRect CGRectInset(const CGRect& rect, CGFloat dx, CGFloat dy);
// The rectangle moved by dx to the right and dy down.
CGRect CGRectOffset(const CGRect& rect, CGFloat dx, CGFloat dy);
// The part both rectangles cover; zero when they share no area.
CGRect CGRectIntersection(const CGRect& a, const CGRect& b);
// Whether the rectangles share some area (touching edges share none).
bool CGRectIntersectsRect(const CGRect& a, const CGRect& b);
// Whether `inner` lies wholly inside `outer`.
bool CGRectContainsRect(const CGRect& outer, const CGRect& inner);

// The rectangle shrunk by the insets.
CGRect UIEdgeInsetsInsetRect(const CGRect& rect, const UIEdgeInsets& insets);

// Short texts for dumps and failure messages: "{10, 20, 100, 44}".
std::string NSStringFromCGRect(const CGRect& rect);
std::string NSStringFromCGSize(const CGSize& size);
std::string NSStringFromCGPoint(const CGPoint& point);
// Reads "{width, height}"; zero for a text of another form.
CGSize CGSizeFromString(const std::string& text);

// The same texts on streams, so that test failures print readable values.
std::ostream& operator<<(std::ostream& out, const CGRect& rect);
std::ostream& operator<<(std::ostream& out, const CGSize& size);
std::ostream& operator<<(std::ostream& out, const CGPoint& point);
