#pragma once
// NSCoding: an object that keyed archives can hold.
//
// A class writes its fields by key in `encodeWithCoder`, names itself with
// `className`, and registers a reader under that name that builds a new
// object from an unarchiver:
//
//   class ZuNote : public NSCoding {
//    public:
//     void encodeWithCoder(NSKeyedArchiver& coder) const override {
//       coder.encodeObjectForKey(text_, "_text");
//       coder.encodeInt32ForKey(count_, "_count");
//     }
//     std::string className() const override { return "ZuNote"; }
//     static std::shared_ptr<ZuNote> initWithCoder(NSKeyedUnarchiver& coder) {
//       auto note = std::make_shared<ZuNote>();
//       note->text_ = coder.decodeObjectOfClassForKey<std::string>("_text");
//       note->count_ = coder.decodeInt32ForKey("_count");
//       return note;
//     }
//    private:
//     std::optional<std::string> text_;
//     std::int32_t count_ = 0;
//   };
//
//   // ZuNote.cpp
//   const NSKeyedUnarchiver::Registration kZuNote("ZuNote", &ZuNote::initWithCoder);
//
// Put the registration in the file that defines the class's virtual members,
// so that every program that uses the class also links its reader.

#include <string>

class NSKeyedArchiver;

class NSCoding {
 public:
  virtual ~NSCoding() = default;

  // Writes the object's fields into `coder` by key.
  virtual void encodeWithCoder(NSKeyedArchiver& coder) const = 0;

  // The name under which the object is archived and its reader registered. A
  // subclass that archives as its base keeps the base's name.
  virtual std::string className() const = 0;
};
