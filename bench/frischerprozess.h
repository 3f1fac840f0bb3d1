#pragma once
// Benchmarks of what a user waits for in a fresh process: a warm heap from
// an earlier round hides most of the cost of a large drawing (allocation and
// first touch of memory). The work runs in a child process and is timed
// there; the child also reports its peak memory. Memory this process holds
// counts in the child's peak too: run such a benchmark on its own
// (--benchmark_filter) when its peak matters.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace kv::bench {

// What a child process reports.
struct Messung {
  double sekunden = 0;
  double cpusekunden = 0;  // of every thread of the child, system time included
  double spitzemib = 0;  // peak resident memory of the child
  bool ok = false;
};

// Runs `vorbereiten`, then `arbeit` (returns false on failure) in a child
// process and reports the time `arbeit` took there and the child's peak memory.
template <class V, class F>
inline Messung imfrischenprozess(V&& vorbereiten, F&& arbeit) {
  int rohr[2];
  Messung m;
  if (::pipe(rohr) != 0) return m;
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    Messung k;
    vorbereiten();
    auto cpu = [] {
      timespec t{};
      ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
      return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    const double c0 = cpu();
    const auto t0 = std::chrono::steady_clock::now();
    k.ok = arbeit();
    k.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    k.cpusekunden = cpu() - c0;
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    k.spitzemib = double(r.ru_maxrss) / 1024.0;
    [[maybe_unused]] const ssize_t w = ::write(rohr[1], &k, sizeof k);
    ::_exit(0);
  }
  ::close(rohr[1]);
  if (kind > 0) {
    if (::read(rohr[0], &m, sizeof m) != ssize_t(sizeof m)) m.ok = false;
    int status = 0;
    ::waitpid(kind, &status, 0);
  }
  ::close(rohr[0]);
  return m;
}

}  // namespace kv::bench
