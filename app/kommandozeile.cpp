#include "app/kommandozeile.h"

#include <filesystem>
#include <system_error>

#include "platform/system.h"

namespace kv::app {

namespace {

std::vector<std::string>& Parameter() {
  static std::vector<std::string> p;
  return p;
}

std::string& Programmdatei() {
  static std::string d;
  return d;
}

}  // namespace

void kommandozeilesetzen(int argc, const char* const* argv) {
  std::vector<std::string> p;
  for (int i = 1; i < argc; ++i) p.emplace_back(argv[i] ? argv[i] : "");
  Parameter() = std::move(p);
}

void kommandozeilesetzen(std::vector<std::string> parameter) { Parameter() = std::move(parameter); }

int ParamCount() { return int(Parameter().size()); }

std::string ParamStr(int i) {
  if (i == 0) return programmdatei();
  if (i < 0 || i > ParamCount()) return {};
  return Parameter()[size_t(i - 1)];
}

std::string programmdatei() {
  if (!Programmdatei().empty()) return Programmdatei();
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.string();
  return platform::programFolder() + "kartevo";
}

void programmdateisetzen(std::string name) { Programmdatei() = std::move(name); }

}  // namespace kv::app
