/*
 * Does the rectangle arithmetic for views and turns geometry into text, and a size back from it.
 * Far edges lie outside a rectangle for points, but may coincide when one rectangle contains
 * another. The intersection is zero when no area is shared, and the intersection test relies on
 * that. The stream operators reuse the NSStringFrom functions, so dumps and failure messages read
 * alike.
 */
#include "platform/uikit/CGGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

// With half-open edges a point on the border of two adjoining rectangles belongs to one of them:
// {0, 0, 10, 10} leaves (10, 5) to its right neighbour.
bool CGRect::containsPoint(CGPoint p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }

CGRect CGRectIntegral(const CGRect& rect) {
  const CGFloat x = std::floor(rect.minX());
  const CGFloat y = std::floor(rect.minY());
  // Measured between the rounded edges, not by rounding the width: x 0.5 with width 1 ends at 1.5,
  // so it becomes 0 to 2.
  return {x, y, std::ceil(rect.maxX()) - x, std::ceil(rect.maxY()) - y};
}

CGRect UIEdgeInsetsInsetRect(const CGRect& rect, const UIEdgeInsets& insets) {
  return {rect.origin.x + insets.left, rect.origin.y + insets.top, rect.size.width - insets.left - insets.right,
          rect.size.height - insets.top - insets.bottom};
}

CGRect CGRectInset(const CGRect& rect, CGFloat dx, CGFloat dy) {
  return {rect.origin.x + dx, rect.origin.y + dy, rect.size.width - 2 * dx, rect.size.height - 2 * dy};
}

CGRect CGRectOffset(const CGRect& rect, CGFloat dx, CGFloat dy) {
  return {rect.origin.x + dx, rect.origin.y + dy, rect.size.width, rect.size.height};
}

CGRect CGRectIntersection(const CGRect& a, const CGRect& b) {
  const CGFloat x0 = std::max(a.minX(), b.minX());
  const CGFloat y0 = std::max(a.minY(), b.minY());
  const CGFloat x1 = std::min(a.maxX(), b.maxX());
  const CGFloat y1 = std::min(a.maxY(), b.maxY());
  // Spans 0 to 10 and 10 to 15 give x0 = x1 = 10, so touching counts as nothing shared; spans
  // further apart would give a negative size.
  if (x1 <= x0 || y1 <= y0) return CGRectZero;
  return {x0, y0, x1 - x0, y1 - y0};
}

bool CGRectIntersectsRect(const CGRect& a, const CGRect& b) { return !CGRectIntersection(a, b).isEmpty(); }

bool CGRectContainsRect(const CGRect& outer, const CGRect& inner) {
  return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX() &&
         inner.maxY() <= outer.maxY();
}

namespace {

// Shortest text that reads back as the same number ("10", "10.5").
std::string number(CGFloat value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace

std::string NSStringFromCGRect(const CGRect& rect) {
  return "{" + number(rect.origin.x) + ", " + number(rect.origin.y) + ", " + number(rect.size.width) + ", " +
         number(rect.size.height) + "}";
}

std::string NSStringFromCGSize(const CGSize& size) {
  return "{" + number(size.width) + ", " + number(size.height) + "}";
}

std::string NSStringFromCGPoint(const CGPoint& point) { return "{" + number(point.x) + ", " + number(point.y) + "}"; }

CGSize CGSizeFromString(const std::string& text) {
  double width = 0;
  double height = 0;
  char close = 0;
  // Three conversions mean that both numbers and a following character were read: "{280}" stops
  // after one. The last test requires that character to be the brace.
  if (std::sscanf(text.c_str(), " { %lf , %lf %c", &width, &height, &close) != 3 || close != '}') return CGSizeZero;
  return {width, height};
}

std::ostream& operator<<(std::ostream& out, const CGRect& rect) { return out << NSStringFromCGRect(rect); }
std::ostream& operator<<(std::ostream& out, const CGSize& size) { return out << NSStringFromCGSize(size); }
std::ostream& operator<<(std::ostream& out, const CGPoint& point) { return out << NSStringFromCGPoint(point); }
