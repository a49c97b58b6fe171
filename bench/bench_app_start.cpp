// The app's start against a large organisation beside its floor. The app is
// the zu-app binary, run from a fresh home with a script that signs the demo
// user in and waits for the organisation's folder list, against a copy of the
// demo organisation with many documents in its root folder
// (scripts/make-large-demo.py) served in this process.
//
// The floor is a raw client (ZuRawClient) in this process: it sends the
// requests the app sent, recorded byte for byte by a relay on the app's first
// start, to the same server through the same relay (the app's every start
// and the organisation's gateway go through it too), one at a time, reads
// each reply whole by its Content-Length, and then writes each file the app
// left in its home once, with the same bytes, to a temporary file renamed
// into place, without flushing to disk.
//
// "ratio" is the app's wall time over the floor's, "cpu_ratio" the app
// process's processor time (user and system, its start and exit included)
// over the floor thread's; the server's own work counts for neither. The
// first start runs under strace, when there is one, to count the app's
// renames into place: "writes_per_file" is their number over "stored_files",
// "files_written_again" the files renamed into place more than once.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ZuAgainstFloor.h"
#include "ZuRawClient.h"
#include "ZuRecordingProxy.h"
#include "devserver/ZuDemoOrganisation.h"

namespace {

namespace fs = std::filesystem;

const char* const kSignIn =
    "tap field 1\ntype \"demo\"\ntap field 2\ntype \"demo-password\\n\"\nwait \"Demo Organisation\"\nwait \"News\"\n"
    "quit\n";

struct StoredFile {
  fs::path relative;
  std::string bytes;
};

struct AppRun {
  bool succeeded = false;
  double wallSeconds = 0;
  double cpuSeconds = 0;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path makeTemporaryFolder() {
  std::string name = (fs::temp_directory_path() / "zu-bench-start-XXXXXX").string();
  return mkdtemp(name.data()) ? fs::path(name) : fs::path();
}

// Runs zu-app on `home` with the sign-in script against the server at
// `port`; under strace writing the renames to `trace` when one is given.
AppRun runApp(const fs::path& work, const fs::path& home, int port, const fs::path& trace = {}) {
  const fs::path script = work / "script.txt";
  if (!fs::exists(script)) std::ofstream(script) << kSignIn;
  const std::string server = "127.0.0.1:" + std::to_string(port);
  std::vector<std::string> arguments;
  if (!trace.empty()) {
    arguments = {"strace", "-f", "-qq", "-e", "trace=rename,renameat,renameat2", "-o", trace.string()};
  }
  for (const std::string& argument : {std::string(ZU_APP_BINARY), std::string("--server"), server,
                                      std::string("--script"), script.string()}) {
    arguments.push_back(argument);
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  AppRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    setenv("ZU_HOME", home.c_str(), 1);
    setenv("ZU_BUNDLE", ZU_DEVSERVER_DEMO "/bundle", 1);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::vector<StoredFile> storedFiles(const fs::path& home) {
  std::vector<StoredFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    if (entry.is_regular_file()) files.push_back({fs::relative(entry.path(), home), readFile(entry.path())});
  }
  return files;
}

// How many times strace saw each file of `home` renamed into place.
std::map<std::string, std::size_t> renamesInto(const fs::path& trace, const fs::path& home) {
  std::ifstream in(trace);
  const std::string target = ", \"" + home.string() + "/";
  std::map<std::string, std::size_t> renames;
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(target);
    if (line.find("rename") == std::string::npos || at == std::string::npos || !line.ends_with(") = 0")) continue;
    const auto from = at + 3;
    ++renames[line.substr(from, line.find('"', from) - from)];
  }
  return renames;
}

// Writes each file once: its bytes to a temporary file renamed into place.
bool writeOnce(const fs::path& home, const std::vector<StoredFile>& files) {
  std::set<fs::path> folders;
  for (const StoredFile& file : files) {
    const fs::path path = home / file.relative;
    if (folders.insert(path.parent_path()).second) fs::create_directories(path.parent_path());
    const std::string temporary = path.parent_path() / ".floor";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = write(fd, file.bytes.data(), file.bytes.size()) == static_cast<ssize_t>(file.bytes.size());
    close(fd);
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) return false;
  }
  return true;
}

// A large organisation served here, and what the app's first start against
// it sent and stored.
class LargeStart {
 public:
  explicit LargeStart(int documents) : work_(makeTemporaryFolder()) {
    const std::string make = std::string("python3 '" ZU_MAKE_LARGE_DEMO "' '") + (work_ / "demo").string() +
                             "' --documents " + std::to_string(documents) + " >/dev/null";
    if (work_.empty() || std::system(make.c_str()) != 0 || relay_.port() == 0) return;
    // The organisation's gateway is the relay too, so that every request passes it.
    const fs::path gateways = work_ / "demo" / "gateways.xml";
    std::string text = readFile(gateways);
    const std::string noHost = "<Attribute Name=\"ProcessingAreaHostName\"></Attribute>";
    const auto at = text.find(noHost);
    if (at == std::string::npos) return;
    text.replace(at, noHost.size(),
                 "<Attribute Name=\"ProcessingAreaHostName\">127.0.0.1:" + std::to_string(relay_.port()) +
                     "</Attribute>");
    std::ofstream(gateways, std::ios::trunc) << text;
    demo_ = std::make_unique<ZuDemoOrganisation>(work_ / "demo", "demo-key");
    const int serverPort = demo_->start();
    if (serverPort == 0) return;
    relay_.start(serverPort);
    const bool traced = std::system("command -v strace >/dev/null") == 0;
    const fs::path trace = traced ? work_ / "renames.txt" : fs::path();
    if (!runApp(work_, appHome(), port(), trace).succeeded) return;
    requests_ = relay_.takeRequests();
    files_ = storedFiles(appHome());
    if (traced) renames_ = renamesInto(trace, appHome());
    ready_ = true;
  }
  ~LargeStart() {
    demo_.reset();
    if (!work_.empty()) fs::remove_all(work_);
  }

  bool ready() const { return ready_; }
  const fs::path& work() const { return work_; }
  fs::path appHome() const { return work_ / "app"; }
  fs::path floorHome() const { return work_ / "floor"; }
  // Where the app and the floor send their requests: the relay.
  int port() const { return relay_.port(); }
  const std::vector<ZuRecordingProxy::Request>& requests() const { return requests_; }
  const std::vector<StoredFile>& files() const { return files_; }
  // Per file, how many times the first start renamed it into place; none
  // when strace could not count them.
  const std::optional<std::map<std::string, std::size_t>>& renames() const { return renames_; }

 private:
  fs::path work_;
  ZuRecordingProxy relay_;
  std::unique_ptr<ZuDemoOrganisation> demo_;
  std::vector<ZuRecordingProxy::Request> requests_;
  std::vector<StoredFile> files_;
  std::optional<std::map<std::string, std::size_t>> renames_;
  bool ready_ = false;
};

LargeStart& largeStart(int documents) {
  static std::map<int, std::unique_ptr<LargeStart>> starts;
  auto& start = starts[documents];
  if (!start) start = std::make_unique<LargeStart>(documents);
  return *start;
}

void BM_StartAgainstFloor(benchmark::State& state) {
  LargeStart& start = largeStart(static_cast<int>(state.range(0)));
  if (!start.ready()) {
    state.SkipWithError("the first start against the large organisation failed");
    return;
  }
  double appWall = 0, appCpu = 0, floorWall = 0, floorCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(start.appHome());
    fs::remove_all(start.floorHome());
    state.ResumeTiming();

    const double cpuStart = ZuAgainstFloor::threadSeconds();
    const auto floorStart = std::chrono::steady_clock::now();
    ZuRawClient client(start.port());
    const bool floorDone = client.replay(start.requests()) > 0 && writeOnce(start.floorHome(), start.files());
    floorWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count();
    floorCpu += ZuAgainstFloor::threadSeconds() - cpuStart;

    const AppRun app = runApp(start.work(), start.appHome(), start.port());
    if (!floorDone || !app.succeeded) {
      state.SkipWithError(floorDone ? "the app's start failed" : "the floor failed");
      return;
    }
    appWall += app.wallSeconds;
    appCpu += app.cpuSeconds;
    state.SetIterationTime(app.wallSeconds);
  }
  state.counters["ratio"] = appWall / floorWall;
  state.counters["cpu_ratio"] = appCpu / floorCpu;
  state.counters["floor_ms"] = benchmark::Counter(floorWall * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["app_cpu_ms"] = benchmark::Counter(appCpu * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["floor_cpu_ms"] = benchmark::Counter(floorCpu * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["requests"] = static_cast<double>(start.requests().size());
  state.counters["stored_files"] = static_cast<double>(start.files().size());
  if (const auto& renames = start.renames()) {
    std::size_t writes = 0, writtenAgain = 0;
    for (const auto& [path, count] : *renames) {
      writes += count;
      writtenAgain += count > 1 ? 1 : 0;
    }
    state.counters["writes_per_file"] = static_cast<double>(writes) / static_cast<double>(start.files().size());
    state.counters["files_written_again"] = static_cast<double>(writtenAgain);
  }
}
// Each start takes seconds: a few per repetition, and the medians of the
// repetitions.
BENCHMARK(BM_StartAgainstFloor)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
