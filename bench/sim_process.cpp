// Whole `pratfall sim` processes, the way a player of the tool meets them: start-up, content
// loading, the attempt from spawn to decision and exit, one process per iteration. Each level's
// figure is `sim_rate`, simulated seconds per wall-clock second (the attempt's simulated seconds
// over the process's wall time). The baseline in the same run, `BM_ProcessStartup`, is a process
// that starts and exits at once (`pratfall --version`): what no attempt can go below.
//
// The benchmark and the processes it starts run pinned to the processor it starts on: left free,
// the scheduler puts each new process on another, often idle, processor, and on a virtual machine
// waking that one and warming its caches costs more than the process's own start-up, and varies
// with whatever else the machine runs. `--unpinned` measures that way instead.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kSimProcessLevels = 16;

/// Runs the executable with `args`, its output to `output` (a file path; /dev/null to drop it);
/// true when it exited with 0.
bool SimProcessRun(const std::vector<std::string>& args, const char* output) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(PF_PRATFALL_EXE));
  for (const std::string& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, PF_PRATFALL_EXE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return false;
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// The simulated seconds of the level's default attempt, read from the simulator's JSON line.
double SimProcessSeconds(int level) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pf-sim-process-XXXXXX").string();
  char* path = pattern.data();
  const int fd = mkstemp(path);
  if (fd < 0) {
    return 0.0;
  }
  close(fd);
  double seconds = 0.0;
  if (SimProcessRun({"sim", "--level", std::to_string(level), "--json"}, path)) {
    if (FILE* f = std::fopen(path, "r")) {
      char line[4096] = {};
      const size_t n = std::fread(line, 1, sizeof(line) - 1, f);
      std::fclose(f);
      const std::string text(line, n);
      const size_t at = text.find("\"seconds\":");
      if (at != std::string::npos) {
        seconds = std::atof(text.c_str() + at + 10);
      }
    }
  }
  std::remove(path);
  return seconds;
}

void BM_ProcessStartup(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!SimProcessRun({"--version"}, "/dev/null")) {
      state.SkipWithError("pratfall --version failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_ProcessStartup)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SimProcess(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const double simulated = SimProcessSeconds(level);
  if (simulated <= 0.0) {
    state.SkipWithError("pratfall sim failed");
    return;
  }
  const std::vector<std::string> args = {"sim", "--level", std::to_string(level)};
  double fastest = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!SimProcessRun(args, "/dev/null")) {
      state.SkipWithError("pratfall sim failed");
      return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    fastest = fastest == 0.0 ? seconds : std::min(fastest, seconds);
  }
  state.counters["sim_seconds"] = simulated;
  // Simulated seconds per second of the timed (wall-clock) process time: over all the processes,
  // and for the fastest one (the machine's quietest moment, what the build itself can do).
  state.counters["sim_rate"] = benchmark::Counter(simulated, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["best_rate"] = fastest > 0.0 ? simulated / fastest : 0.0;
}
BENCHMARK(BM_SimProcess)
    ->DenseRange(0, kSimProcessLevels - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Pins this process (and so every process it starts) to the processor it runs on now; false when
/// the system refuses.
bool SimProcessPinToThisProcessor() {
  const int cpu = sched_getcpu();
  if (cpu < 0) {
    return false;
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return sched_setaffinity(0, sizeof(set), &set) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool pin = true;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--unpinned") == 0) {
      pin = false;
    } else {
      args.push_back(argv[i]);
    }
  }
  if (pin && !SimProcessPinToThisProcessor()) {
    std::fprintf(stderr, "bench_sim_process: cannot pin to one processor; measuring unpinned\n");
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
