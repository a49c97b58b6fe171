#pragma once
// ZuUIScriptReader: hands a script the lines of a stream (a script file,
// standard input) one at a time, each when the script asks for it, so that
// a long or endless input costs no more memory than a line. The lines are
// read on a thread of the reader's own and added on the main loop, so a
// person typing slowly never holds up the loop.
//
//   auto script = std::make_shared<ZuUIScript>(std::cout);
//   ZuUIScriptReader reader(std::make_shared<std::ifstream>(path), script);
//   loop->run();   // the script's lines, read as they are done
//
// The end of the stream ends the script's input. A line longer than
// kLineLimit bytes ends it too, named as that line's error, so that an
// input without line breaks (a device of zeros) is refused instead of
// filling memory. Create it on the main loop and destroy it there before the
// loop goes.

#include <cstddef>
#include <istream>
#include <memory>

class ZuUIScript;

class ZuUIScriptReader {
 public:
  static constexpr std::size_t kLineLimit = 64 * 1024;

  ZuUIScriptReader(std::shared_ptr<std::istream> input, const std::shared_ptr<ZuUIScript>& script);
  // Stops reading. A read under way (standard input waiting for a person)
  // is not interrupted: its line is dropped when it comes.
  ~ZuUIScriptReader();
  ZuUIScriptReader(const ZuUIScriptReader&) = delete;
  ZuUIScriptReader& operator=(const ZuUIScriptReader&) = delete;

  // YES while no line is asked for nor on its way: the reader posts nothing
  // to the main loop until the script asks for the next line. Any thread.
  bool isIdle() const;

 private:
  struct Demand;
  std::shared_ptr<Demand> demand_;
};
