#pragma once
// ZuTestHome: a fresh temporary application home for one test.
//
// Sets ZU_HOME to a new empty folder for its lifetime and removes the folder
// afterwards, so no test sees another's files.
//
//   ZuTestHome home;
//   ZuFiles files("Documents", ...);   // lands under home.path()

#include <filesystem>

class ZuTestHome {
 public:
  ZuTestHome();
  ~ZuTestHome();
  ZuTestHome(const ZuTestHome&) = delete;
  ZuTestHome& operator=(const ZuTestHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
