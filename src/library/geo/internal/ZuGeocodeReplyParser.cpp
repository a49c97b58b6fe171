/*
 * Collects the locations of a geocoder's XML reply. The state follows the path from result through
 * geometry and location to the numbers, and each result's end adds one location from the fields
 * gathered since its start. The list is returned only when the whole reply has been read.
 */
#include "library/geo/internal/ZuGeocodeReplyParser.h"

#include "library/geo/internal/ZuReplyNumber.h"
#include "platform/foundation/NSXMLParser.h"
#include "platform/foundation/ZuException.h"

std::vector<ZuGeoLocation> ZuGeocodeReplyParser::locationsOf(const Bytes& reply) {
  ZuGeocodeReplyParser reader;
  NSXMLParser parser(reply);
  if (!parser.parse(reader)) throw ZuException("InvalidXml", parser.parserError());
  return std::move(reader.locations_);
}

void ZuGeocodeReplyParser::didStartElement(std::string_view name, const NSXMLAttributes&) {
  text_.clear();
  if (state_ == State::Results && name == "result") {
    state_ = State::Result;
    // Cleared for each result, so that a field it lacks does not keep the previous result's value.
    description_.reset();
    address_ = {};
    latitude_ = longitude_ = 0;
  } else if (state_ == State::Result && name == "geometry") {
    state_ = State::Geometry;
  } else if (state_ == State::Geometry && name == "location") {
    // Numbers count only below this element; a corner's lat and lng elsewhere in the geometry
    // leave the state alone and are skipped.
    state_ = State::Location;
  } else if (state_ == State::Location && name == "lat") {
    state_ = State::Latitude;
  } else if (state_ == State::Location && name == "lng") {
    state_ = State::Longitude;
  }
}

void ZuGeocodeReplyParser::didEndElement(std::string_view name) {
  if (name == "result") {
    state_ = State::Results;
    locations_.emplace_back(description_, address_, ZuGeoCoordinate(latitude_, longitude_));
  } else if (name == "formatted_address" && state_ == State::Result) {
    description_ = text_;
  } else if (name == "geometry" && state_ == State::Geometry) {
    state_ = State::Result;
  } else if (name == "location" && state_ == State::Location) {
    state_ = State::Geometry;
  } else if (name == "lat" && state_ == State::Latitude) {
    state_ = State::Location;
    latitude_ = ZuReplyNumber::doubleOf(text_);
  } else if (name == "lng" && state_ == State::Longitude) {
    state_ = State::Location;
    longitude_ = ZuReplyNumber::doubleOf(text_);
  } else if (name == "short_name" && state_ == State::Result) {
    // Held until the types that follow say which field it belongs to: "1012 JS" followed by the
    // type "postal_code" becomes the postal code. A type not listed below changes no field.
    lastShortName_ = text_;
  } else if (name == "type") {
    state_ = State::Result;
    if (text_ == "postal_code") address_.postalCode = lastShortName_;
    if (text_ == "route") address_.streetName = lastShortName_;
    if (text_ == "street_number") address_.houseNumber = lastShortName_;
    if (text_ == "locality") address_.city = lastShortName_;
    if (text_ == "country") address_.countryCode = lastShortName_;
  } else if (name == "status" && text_ != "OK") {
    // Any other status raises, even one that merely reports no results, and the locations read so
    // far are lost with the reader.
    throw ZuException("InvalidXml", "The geocoder answered " + text_);
  }
}

void ZuGeocodeReplyParser::foundCharacters(std::string_view characters) { text_ += characters; }
