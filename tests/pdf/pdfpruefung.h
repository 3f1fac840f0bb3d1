// Test helpers for written PDF files: qpdf's structure check, page rendering
// with pdftoppm (decoded into a platform::Image) and pdfinfo.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "tests/dateilesen.h"
#include "platform/image.h"
#include "platform/png.h"

namespace kv::pdftest {

struct Befehlsergebnis {
    bool ok = false;      // exit code 0
    int code = -1;        // exit code
    std::string ausgabe;  // standard output and error
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

// The words of a command of plain words and single-quoted parts (as
// shellQuote makes them); nothing where the shell would do more (pipes,
// redirections, variables, patterns, double quotes).
inline std::optional<std::vector<std::string>> schlichteWorte(const std::string& cmd) {
    std::vector<std::string> worte;
    std::string wort;
    bool imWort = false;
    for (size_t i = 0; i < cmd.size(); ++i) {
        const char c = cmd[i];
        if (c == ' ') {
            if (imWort) worte.push_back(wort);
            wort.clear();
            imWort = false;
        } else if (c == '\'') {
            const size_t ende = cmd.find('\'', i + 1);
            if (ende == std::string::npos) return std::nullopt;
            wort.append(cmd, i + 1, ende - i - 1);
            i = ende;
            imWort = true;
        } else if (c == '\\' && i + 1 < cmd.size() && cmd[i + 1] == '\'') {
            wort += '\'';
            ++i;
            imWort = true;
        } else if (std::isalnum(static_cast<unsigned char>(c)) ||
                   std::string_view("_-./:,+@%=").find(c) != std::string_view::npos) {
            wort += c;
            imWort = true;
        } else {
            return std::nullopt;
        }
    }
    if (imWort) worte.push_back(wort);
    // a first word with "=" would set a variable for the shell
    if (worte.empty() || worte[0].find('=') != std::string::npos) return std::nullopt;
    return worte;
}

// Runs the command, its standard output and error read together. A command
// of plain words is started directly (a PDF test runs hundreds of tools: a
// shell for each came to a tenth of the time), any other through the shell.
inline Befehlsergebnis befehl(const std::string& cmd) {
    Befehlsergebnis r;
    if (const auto worte = schlichteWorte(cmd)) {
        int rohr[2];
        if (pipe2(rohr, O_CLOEXEC) != 0) return r;
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
        posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 2);
        std::vector<char*> argv;
        for (const std::string& w : *worte) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        pid_t kind = -1;
        const int fehler = posix_spawnp(&kind, argv[0], &aktionen, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&aktionen);
        close(rohr[1]);
        if (fehler == 0) {
            char buf[4096];
            ssize_t n;
            while ((n = read(rohr[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
                if (n > 0) r.ausgabe.append(buf, size_t(n));
        }
        close(rohr[0]);
        if (fehler != 0) {
            r.code = 127;  // as the shell says of a command it cannot find
            return r;
        }
        int status = 0;
        while (waitpid(kind, &status, 0) < 0 && errno == EINTR) {
        }
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.ok = r.code == 0;
        return r;
    }
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.ausgabe.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.ok = r.code == 0;
    return r;
}

// A fresh, empty temporary folder (removed by the caller or left to /tmp).
inline std::filesystem::path tempOrdner(const std::string& praefix = "kvpdf") {
    std::string muster = (std::filesystem::temp_directory_path() / (praefix + "XXXXXX")).string();
    std::vector<char> b(muster.begin(), muster.end());
    b.push_back('\0');
    if (!mkdtemp(b.data())) return {};
    return std::filesystem::path(b.data());
}

// qpdf --check; ok only without errors and warnings.
inline Befehlsergebnis qpdfpruefen(const std::string& pfad) {
    return befehl("qpdf --check " + shellQuote(pfad));
}

// pdfinfo, optionally with the user password.
inline Befehlsergebnis pdfinfo(const std::string& pfad, const std::string& benutzerpasswort = {}) {
    std::string cmd = "pdfinfo ";
    if (!benutzerpasswort.empty()) cmd += "-upw " + shellQuote(benutzerpasswort) + " ";
    return befehl(cmd + shellQuote(pfad));
}

// A binary PPM (P6, 8 bits a channel) as pdftoppm writes it; an empty image
// for anything else.
inline platform::Image ppmLesen(const std::vector<uint8_t>& daten) {
    size_t pos = 0;
    // the next whitespace-separated header field, past comments
    auto feld = [&]() {
        std::string f;
        while (pos < daten.size()) {
            const char c = char(daten[pos]);
            if (c == '#') {
                while (pos < daten.size() && daten[pos] != '\n') ++pos;
            } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++pos;
            } else {
                break;
            }
        }
        while (pos < daten.size() && !std::isspace(daten[pos])) f += char(daten[pos++]);
        return f;
    };
    platform::Image bild;
    if (feld() != "P6") return bild;
    const int w = std::atoi(feld().c_str()), h = std::atoi(feld().c_str()), max = std::atoi(feld().c_str());
    ++pos;  // the single whitespace before the pixels
    if (w <= 0 || h <= 0 || max != 255 || daten.size() < pos + size_t(w) * size_t(h) * 3) return bild;
    bild.resize(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* q = daten.data() + pos + size_t(y) * size_t(w) * 3;
        uint8_t* z = bild.scanLine(y);
        // the image keeps each pixel's bytes as blue, green, red
        for (int x = 0; x < w; ++x, q += 3, z += 3) z[0] = q[2], z[1] = q[1], z[2] = q[0];
    }
    return bild;
}

// Renders page (1-based) at dpi; an empty image when rendering fails
// (the output of pdftoppm goes to fehler when given). The page comes as a
// PPM: unlike a PNG it costs no compression on either side.
inline platform::Image seiterendern(const std::string& pfad, int seite, int dpi, std::string* fehler = nullptr,
                                    const std::string& benutzerpasswort = {}, const std::string& optionen = {}) {
    platform::Image bild;
    std::filesystem::path dir = tempOrdner("kvrender");
    if (dir.empty()) return bild;
    std::string cmd = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(seite) + " -l " +
                      std::to_string(seite) + " ";
    if (!benutzerpasswort.empty()) cmd += "-upw " + shellQuote(benutzerpasswort) + " ";
    if (!optionen.empty()) cmd += optionen + " ";
    Befehlsergebnis r = befehl(cmd + shellQuote(pfad) + " " + shellQuote((dir / "s").string()));
    if (fehler) *fehler = r.ausgabe;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".ppm") continue;
        // read in one piece: the tests are built without optimisation, and a
        // page at 150 dpi holds six megabytes
        std::error_code ec;
        std::vector<uint8_t> data(size_t(std::filesystem::file_size(e.path(), ec)));
        std::ifstream in(e.path(), std::ios::binary);
        in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
        bild = ppmLesen(data);
        break;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return bild;
}

using kv::test::dateiLesen;

// Channel-wise closeness of two 0x00BBGGRR colours.
inline bool farbeNahe(uint32_t a, uint32_t b, int toleranz = 24) {
    for (int s = 0; s < 24; s += 8) {
        int d = int((a >> s) & 255) - int((b >> s) & 255);
        if (d < -toleranz || d > toleranz) return false;
    }
    return true;
}

// One page of breite x hoehe points at `pfad` holding a recorded picture
// (96 dpi), played at the page's top left corner; false when the document
// could not be begun.
inline bool metafileseite(const std::string& pfad, const std::vector<uint8_t>& bild, int breite, int hoehe) {
  pdf::TKPPDFDevice d;
  d.FileName = pfad;
  if (!d.BeginDocument(breite, hoehe, 0, 72)) return false;
  d.OpenPage(breite, hoehe, 72, 72, 0);
  d.PlayMetafile(bild.data(), uint32_t(bild.size()), false, 0, 0, 0, 0, 96, 96);
  d.ClosePage();
  d.EndDocument();
  return true;
}

}  // namespace kv::pdftest
