#pragma once
// Benchmarks of what a user waits for in a fresh process: a warm heap from
// an earlier round hides most of the cost of a large drawing (allocation and
// first touch of memory). The work runs in a child process and is timed
// there; the child also reports its peak memory. Memory this process holds
// counts in the child's peak too: run such a benchmark on its own
// (--benchmark_filter) when its peak matters.
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <cstdio>
#include <ctime>

namespace kv::bench {

// What a child process reports.
struct Messung {
  double sekunden = 0;
  double cpusekunden = 0;  // of every thread of the child, system time included
  double threadsekunden = 0;  // of the thread that did the work alone, system time included
  double spitzemib = 0;  // peak resident memory of the child
  double startmib = 0;   // resident memory of the child when the work began
  double wert = 0;       // a figure the work reports through `bericht`
  double vorbereitungssekunden = 0;  // what the process did before the work (neuerprozessarbeit)
  double seitenfehler = 0;  // page faults of the work: about the fresh pages it touched
  double systemsekunden = 0;  // the kernel's part of cpusekunden (mostly clearing fresh pages)
  bool ok = false;
};

// Resident memory of this process now, MiB.
inline double residentmib() {
  long seiten = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &seiten, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Peak resident memory of this process's own address space, MiB (VmHWM).
// Unlike getrusage's ru_maxrss it starts afresh at exec: ru_maxrss keeps
// the high-water mark of the address space the process had before, which for
// a child forked and then exec'd is the parent's resident memory.
inline double hoechstermib() {
  double kib = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char zeile[256];
    while (std::fgets(zeile, sizeof zeile, f))
      if (std::sscanf(zeile, "VmHWM: %lf", &kib) == 1) break;
    std::fclose(f);
  }
  return kib / 1024.0;
}

// On a virtual machine the first touch of memory that the host has not yet
// given the guest costs far more than on a desktop (here up to 2 ms a MiB, and
// different from run to run), and it hides the program's own cost. With
// KV_BENCH_VORWAERMEN_MIB=n in the environment a child of neuerprozessarbeit
// or imfrischenprozess touches and frees n MiB before its timed work and then
// starts its peak afresh; without it the child starts cold, as a user's
// program does.
inline void speichervorwaermen() {
  const char* mib = std::getenv("KV_BENCH_VORWAERMEN_MIB");
  const std::size_t n = mib ? std::size_t(std::strtoul(mib, nullptr, 10)) << 20 : 0;
  if (n == 0) return;
  void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return;
  ::madvise(p, n, MADV_HUGEPAGE);
  for (std::size_t i = 0; i < n; i += 4096) static_cast<volatile char*>(p)[i] = 1;
  ::munmap(p, n);
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// The figure a child's work reports (Messung::wert).
inline double& bericht() {
  static double w = 0;
  return w;
}

// Times `arbeit` (returns false on failure) in this process, a child made
// for it, after `vorbereiten`: its time, the processor time of every thread
// and of this one, the page faults and system time it caused, and the peak
// memory (for a child started anew, that of its own address space; for a
// fork, getrusage's, which starts from what the parent held).
template <class V, class F>
inline Messung imkindmessen(V&& vorbereiten, F&& arbeit, bool neugestartet) {
  Messung k;
  const auto v0 = std::chrono::steady_clock::now();
  vorbereiten();
  k.vorbereitungssekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - v0).count();
  speichervorwaermen();
  k.startmib = residentmib();
  auto cpu = [](clockid_t uhr = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t{};
    ::clock_gettime(uhr, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  };
  const double c0 = cpu(), c0Thread = cpu(CLOCK_THREAD_CPUTIME_ID);
  rusage r{};
  ::getrusage(RUSAGE_SELF, &r);
  const double f0 = double(r.ru_minflt + r.ru_majflt);
  auto sekundenVon = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  const double s0 = sekundenVon(r.ru_stime);
  const auto t0 = std::chrono::steady_clock::now();
  k.ok = arbeit();
  k.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  k.cpusekunden = cpu() - c0;
  k.threadsekunden = cpu(CLOCK_THREAD_CPUTIME_ID) - c0Thread;
  ::getrusage(RUSAGE_SELF, &r);
  k.seitenfehler = double(r.ru_minflt + r.ru_majflt) - f0;
  k.systemsekunden = sekundenVon(r.ru_stime) - s0;
  k.spitzemib = neugestartet ? hoechstermib() : double(r.ru_maxrss) / 1024.0;
  k.wert = bericht();
  return k;
}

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
    const Messung k = imkindmessen(vorbereiten, arbeit, false);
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

// Work that must start in a process of its own, not in a fork of this one
// (whose pages, shared with the parent, are copied on the first write, and
// whose heap holds what earlier benchmarks left): the benchmark program is
// started anew (exec) and runs only the work named `name`, registered with
// `neuerprozessarbeit`. `zahl` is handed to the work.
inline Messung imneuenprozess(const std::string& name, int64_t zahl) {
  Messung m;
  int rohr[2];
  if (::pipe(rohr) != 0) return m;
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    const std::string auftrag = name + ":" + std::to_string(zahl) + ":" + std::to_string(rohr[1]);
    ::setenv("KV_NEUERPROZESS", auftrag.c_str(), 1);
    const std::string filter = "--benchmark_filter=^" + name + "(/|$)";
    const int leer = ::open("/dev/null", O_WRONLY);
    if (leer >= 0) {
      ::dup2(leer, 1);
      ::dup2(leer, 2);
    }
    char* argumente[] = {const_cast<char*>("kartevo_bench"), const_cast<char*>(filter.c_str()), nullptr};
    ::execv("/proc/self/exe", argumente);
    ::_exit(127);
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

// Registers `arbeit(zahl)` (returns false on failure) as the work `name`,
// but only in a process that imneuenprozess started for it; there it runs
// once, timed, and reports its Messung to the parent. `vorbereiten(zahl)`
// runs before it, timed apart (Messung::vorbereitungssekunden): what the
// program does once at its start before the user's work begins. Call at
// start-up (a namespace-scope initialiser).
template <class V, class F>
inline bool neuerprozessarbeit(const char* name, V vorbereiten, F arbeit) {
  const char* auftrag = std::getenv("KV_NEUERPROZESS");
  if (!auftrag) return false;
  const std::string a = auftrag;
  const size_t p1 = a.find(':'), p2 = a.rfind(':');
  if (p1 == std::string::npos || p2 == p1 || a.substr(0, p1) != name) return false;
  const int64_t zahl = std::stoll(a.substr(p1 + 1, p2 - p1 - 1));
  const int fd = std::stoi(a.substr(p2 + 1));
  benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
    for (auto _ : state) {
      const Messung k = imkindmessen([&] { vorbereiten(zahl); }, [&] { return arbeit(zahl); }, true);
      [[maybe_unused]] const ssize_t w = ::write(fd, &k, sizeof k);
      ::_exit(0);
    }
  })->Iterations(1);
  return true;
}

template <class F>
inline bool neuerprozessarbeit(const char* name, F arbeit) {
  return neuerprozessarbeit(name, [](int64_t) {}, arbeit);
}

}  // namespace kv::bench
