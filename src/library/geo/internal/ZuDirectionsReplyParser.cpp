/*
 * Reads a directions reply as a stream of XML events, with a state that tells which enclosing
 * element is open. Leaf values wait in shared fields until the element around them ends and takes
 * them. Steps are gathered into their leg, legs into their route, and a finished route goes to the
 * callback while parsing is still under way.
 */
#include "library/geo/internal/ZuDirectionsReplyParser.h"

#include "library/geo/internal/ZuReplyNumber.h"
#include "platform/foundation/NSXMLParser.h"
#include "platform/foundation/ZuException.h"

void ZuDirectionsReplyParser::routesOf(const Bytes& reply, const RouteRead& routeRead) {
  ZuDirectionsReplyParser reader(routeRead);
  NSXMLParser parser(reply);
  if (!parser.parse(reader)) throw ZuException("InvalidXml", parser.parserError());
}

void ZuDirectionsReplyParser::didStartElement(std::string_view name, const NSXMLAttributes&) {
  // Cleared at each start, so that a leaf's end finds its own text and nothing from before it.
  text_.clear();
  if (state_ == State::Top && name == "route") {
    state_ = State::Route;
  } else if (state_ == State::Route && name == "leg") {
    state_ = State::Leg;
    steps_.clear();
  } else if (state_ == State::Route && name == "overview_polyline") {
    state_ = State::Polyline;
  } else if (state_ == State::Route && name == "bounds") {
    state_ = State::Bounds;
  } else if (state_ == State::Leg && name == "step") {
    state_ = State::Step;
  }
}

ZuGeoCoordinate ZuDirectionsReplyParser::takeCoordinate() {
  ZuGeoCoordinate coordinate(latitude_, longitude_);
  // Reset after use, so that a later place without numbers gets 0, 0 and not the previous place's
  // position.
  latitude_ = longitude_ = 0;
  return coordinate;
}

void ZuDirectionsReplyParser::readPart(std::string_view name, Part& part) {
  // The value and text children have already ended by now; 720 and "12 min" inside a duration
  // become the part's number and words.
  if (name == "duration" || name == "distance") {
    bool duration = name == "duration";
    (duration ? part.measure.duration : part.measure.distance) = value_;
    (duration ? part.measure.durationDescription : part.measure.distanceDescription) = valueText_;
    value_ = 0;
    valueText_.clear();
  } else if (name == "start_location") {
    part.begin = takeCoordinate();
  } else if (name == "end_location") {
    part.end = takeCoordinate();
  } else if (name == "html_instructions" && state_ == State::Step) {
    part.text = text_;
  } else if (name == "start_address" && state_ == State::Leg) {
    part.beginAddress = text_;
  } else if (name == "end_address" && state_ == State::Leg) {
    part.endAddress = text_;
  }
}

void ZuDirectionsReplyParser::didEndElement(std::string_view name) {
  if (name == "result") {
    state_ = State::Top;
  } else if (name == "lat") {
    latitude_ = ZuReplyNumber::doubleOf(text_);
  } else if (name == "lng") {
    longitude_ = ZuReplyNumber::doubleOf(text_);
  } else if (name == "value") {
    value_ = ZuReplyNumber::int32Of(text_);
  } else if (name == "text") {
    valueText_ = text_;
  } else if (name == "step" && state_ == State::Step) {
    // This test must stand before the general Step branch, which takes every other name while a
    // step is open.
    state_ = State::Leg;
    steps_.emplace_back(step_.text, step_.begin, step_.end, step_.measure);
    step_ = {};
  } else if (state_ == State::Step) {
    readPart(name, step_);
  } else if (name == "leg" && state_ == State::Leg) {
    state_ = State::Route;
    legs_.emplace_back(leg_.beginAddress + " - " + leg_.endAddress, ZuGeoLocation(leg_.beginAddress, leg_.begin),
                       ZuGeoLocation(leg_.endAddress, leg_.end), leg_.measure, std::move(steps_));
    // A moved-from vector has no promised content, so it is emptied before the next leg.
    steps_.clear();
    leg_ = {};
  } else if (state_ == State::Leg) {
    readPart(name, leg_);
  } else if (state_ == State::Bounds && (name == "southwest" || name == "northeast")) {
    (name == "southwest" ? southWest_ : northEast_) = takeCoordinate();
  } else if (state_ == State::Bounds && name == "bounds") {
    state_ = State::Route;
    // Bounds with only one corner leave the route without a rectangle.
    if (southWest_ && northEast_) bounds_.emplace(*southWest_, *northEast_);
    southWest_.reset();
    northEast_.reset();
  } else if (state_ == State::Polyline && name == "points") {
    // Taken only inside the overview line; points within a step go to readPart, which ignores
    // them.
    polyLine_ = text_;
  } else if (state_ == State::Polyline && name == "overview_polyline") {
    state_ = State::Route;
  } else if (state_ == State::Route && name == "route") {
    state_ = State::Top;
    ZuGeoRoute route(std::move(polyLine_), bounds_, std::move(legs_));
    // The route's fields are cleared before the callback runs, so nothing carries over into the
    // next route.
    legs_.clear();
    polyLine_.clear();
    bounds_.reset();
    routeRead_(route);
  }
  // Stands outside the chain, so that a status counts in whatever state it ends. The exception
  // leaves through the running parse.
  if (name == "status" && text_ != "OK") throw ZuException("InvalidXml", "The directions service answered " + text_);
}

// Appends, because the parser may deliver one element's text in several pieces.
void ZuDirectionsReplyParser::foundCharacters(std::string_view characters) { text_ += characters; }
