/*
 * Holds a function code with its list of property overrides, the middle level of the module,
 * function and property tree that MapGeofence::propertyValue searches.
 */
#pragma once
// MapGeofenceFunction: the overridden properties of one profile function
// within a geofence. Archived under "functionCode" and "properties".

#include <memory>
#include <string>
#include <vector>

#include "library/MapGeofenceProperty.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapGeofenceFunction : public NSCoding {
 public:
  using Properties = std::vector<std::shared_ptr<MapGeofenceProperty>>;

  explicit MapGeofenceFunction(std::string functionCode, Properties properties = {})
      : functionCode_(std::move(functionCode)), properties_(std::move(properties)) {}

  const std::string& functionCode() const { return functionCode_; }
  // Refers to the list inside this object: it must not outlive the function, and setProperties
  // invalidates iterators into it.
  const Properties& properties() const { return properties_; }
  // Replaces the whole list; nothing is merged with the old one.
  void setProperties(Properties properties) { properties_ = std::move(properties); }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapGeofenceFunction> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string functionCode_;
  Properties properties_;
};
