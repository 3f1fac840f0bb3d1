// Every source file of the stack declares its folder's namespace: a file in
// render/ opens kv::render, one in core/ kv::core (core/global/ kv::global).
// Shared state of a folder may live in kv::global, and a file may name a
// class of another folder ahead (`namespace kv::cad { class X; }`); anything
// else it puts into another folder's namespace is a misplaced file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/dateilesen.h"

namespace {

namespace fs = std::filesystem;

const char* const Stapelordner[] = {"platform", "cad",   "core",  "render", "properties", "snap",
                              "edit",     "layers", "files", "pdf",    "import",     "tools",
                              "walls",    "raster", "macro", "structural", "tributary", "app",    "commands"};

// Files allowed to declare another folder's namespace; none is today. A file
// listed here must still declare it, so the list cannot outlive its reason.
const std::map<std::string, std::string> Bekanntfremd = {};

std::string ohnekommentare(const std::string& t) {
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    // plain text up to the next slash or quote in one piece
    const size_t s = std::min(t.find_first_of("/\"'", i), t.size());
    r.append(t, i, s - i);
    i = s;
    if (i == t.size()) break;
    if (t.compare(i, 2, "//") == 0) {
      while (i < t.size() && t[i] != '\n') ++i;
      if (i < t.size()) r += '\n';
    } else if (t.compare(i, 2, "/*") == 0) {
      const size_t e = t.find("*/", i + 2);
      i = e == std::string::npos ? t.size() : e + 1;
    } else if (t[i] == '"') {
      // String literals may hold braces; raw strings are not used in the sources' namespaces.
      r += '"';
      for (++i; i < t.size() && t[i] != '"'; ++i)
        if (t[i] == '\\') ++i;
      r += '"';
    } else if (t[i] == '\'' && i + 2 < t.size() && (t[i + 1] == '\\' || t[i + 2] == '\'')) {
      // A character literal, possibly a brace; a digit separator (1'000) is left alone.
      const size_t e = t.find('\'', i + (t[i + 1] == '\\' ? 3 : 2));
      r += "' '";
      i = e == std::string::npos ? t.size() : e;
    } else {
      r += t[i];
    }
  }
  return r;
}

// The text between the brace at `auf` and its partner.
std::string blockinhalt(const std::string& t, size_t auf) {
  int tiefe = 0;
  for (size_t i = auf; i < t.size(); ++i) {
    if (t[i] == '{') ++tiefe;
    if (t[i] == '}' && --tiefe == 0) return t.substr(auf + 1, i - auf - 1);
  }
  return t.substr(auf + 1);
}

// Whether a namespace's body only names classes ahead.
bool nurvorausdeklarationen(const std::string& inhalt) {
  static const std::regex vorab(R"((class|struct)\s+\w+\s*;|enum\s+(class\s+)?\w+\s*:\s*[\w:]+\s*;)");
  const std::string rest = std::regex_replace(inhalt, vorab, "");
  return rest.find_first_not_of(" \t\r\n") == std::string::npos;
}

bool wortzeichen(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }
bool leerzeichen(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The foreign namespaces (first name after kv::) a source declares more than names ahead in.
// A head is `namespace kv::name[::more] {`, "namespace" standing as a word of its own.
std::set<std::string> fremdenamensraeume(const std::string& text, const std::string& ordner) {
  const std::string t = ohnekommentare(text);
  std::set<std::string> fremde;
  const size_t n = t.size();
  for (size_t p = t.find("namespace"); p != std::string::npos; p = t.find("namespace", p + 1)) {
    if (p > 0 && wortzeichen(t[p - 1])) continue;
    size_t i = p + 9;
    const size_t leer = i;
    while (i < n && leerzeichen(t[i])) ++i;
    if (i == leer || t.compare(i, 4, "kv::") != 0) continue;
    i += 4;
    const size_t name = i;
    while (i < n && wortzeichen(t[i])) ++i;
    if (i == name) continue;
    const std::string ns = t.substr(name, i - name);
    while (i < n && (wortzeichen(t[i]) || t[i] == ':')) ++i;
    while (i < n && leerzeichen(t[i])) ++i;
    if (i == n || t[i] != '{') continue;
    p = i;
    if (ns == ordner || ns == "global") continue;
    if (!nurvorausdeklarationen(blockinhalt(t, i))) fremde.insert(ns);
  }
  return fremde;
}

TEST(Namensraeume, DerScannerErkenntFremdeUndVorausdeklarationen) {
  struct Fall {
    const char* name;
    const char* text;
    std::set<std::string> erwartet;
  };
  const Fall faelle[] = {
      {"own namespace", "namespace kv::render {\nvoid f();\n}\n", {}},
      {"nested own namespace", "namespace kv::render::mass {\nint x;\n}\n", {}},
      {"shared state", "namespace kv::global {\ninline int Zaehler{};\n}\n", {}},
      {"classes named ahead", "namespace kv::cad {\nclass TkxDXFGroup;\nstruct B;\nenum class C : int;\n}\n", {}},
      {"a definition in another folder's namespace", "namespace kv::app {\nstruct Feld { int x; };\n}\n", {"app"}},
      {"named ahead, then defined", "namespace kv::edit {\nclass A;\n}\nnamespace kv::edit {\nvoid f() {}\n}\n",
       {"edit"}},
      {"only in a comment", "// namespace kv::app { void f(); }\nnamespace kv::render {}\n", {}},
      {"braces in a literal", "namespace kv::cad {\nclass A;\n}\nconst char* s = \"namespace kv::app { x }\";\n",
       {}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(fremdenamensraeume(f.text, "render"), f.erwartet) << f.name;
}

TEST(Namensraeume, JedeDateiDeklariertDenNamensraumIhresOrdners) {
  const fs::path quellen = KV_QUELLORDNER;
  std::map<std::string, std::string> gefunden;
  int dateien = 0;
  for (const char* ordner : Stapelordner) {
    if (!fs::is_directory(quellen / ordner)) continue;  // a folder not yet begun
    for (const auto& e : fs::recursive_directory_iterator(quellen / ordner)) {
      const std::string endung = e.path().extension().string();
      if (!e.is_regular_file() || (endung != ".cpp" && endung != ".h")) continue;
      const std::string text = kv::test::dateiLesen(e.path());
      ++dateien;
      const std::string relativ = fs::relative(e.path(), quellen).generic_string();
      for (const std::string& n : fremdenamensraeume(text, ordner))
        gefunden[relativ] += (gefunden[relativ].empty() ? "" : ",") + n;
    }
  }
  ASSERT_GT(dateien, 500) << "sources not found under " << quellen;
  for (const auto& [datei, namen] : gefunden) {
    const auto b = Bekanntfremd.find(datei);
    EXPECT_TRUE(b != Bekanntfremd.end() && b->second == namen)
        << datei << " declares kv::" << namen << ": move it into that folder or give it its folder's namespace";
  }
  for (const auto& [datei, namen] : Bekanntfremd)
    EXPECT_TRUE(gefunden.count(datei)) << datei << " keeps its folder's namespace now: take it off the list";
}

}  // namespace
