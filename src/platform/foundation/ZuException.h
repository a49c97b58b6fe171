#pragma once
// ZuException: the one named failure of the system.
//
// A failure carries a name (a code such as "ElementIsNull") that callers
// compare, a reason text for people, and optional user information.
//
//   try { attribute->value(); }
//   catch (const ZuException& e) { if (e.name() == "ElementIsNull") ... }

#include <exception>
#include <map>
#include <string>

class ZuException : public std::exception {
 public:
  ZuException(std::string name, std::string reason, std::map<std::string, std::string> userInfo = {});

  // Raises a ZuException with that name and reason and no user information.
  [[noreturn]] static void throwExceptionWithNameReason(const std::string& name, const std::string& reason);

  const std::string& name() const { return name_; }
  const std::string& reason() const { return reason_; }
  const std::map<std::string, std::string>& userInfo() const { return userInfo_; }

  const char* what() const noexcept override { return reason_.c_str(); }

 private:
  std::string name_;
  std::string reason_;
  std::map<std::string, std::string> userInfo_;
};
