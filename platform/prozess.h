#pragma once
// Starting other programs and opening documents and web addresses. Programs
// get their arguments as a list, never through a shell.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::platform {

enum class StartResult {
  Started,
  NotFound,       // no such file or program
  NoAssociation,  // nothing on the system opens the document or address
  Failed,         // found but not started
};

// Splits a parameter text into arguments as Windows programs do: blanks
// separate, double quotes group (a quote inside is written \"); a text of
// blanks only gives no arguments.
std::vector<std::string> splitParameters(const std::string& text);

// The executable file of a program name: a name with "/" (or "\") as it is
// when it is an executable file, a bare name searched in PATH; empty when there is none.
std::string findProgram(const std::string& program);

// Starts a program and returns at once; it runs on independently.
StartResult startProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingDir = {});

// Result of runAndWait; the values are those the macro language reports.
enum class WaitResult : int32_t {
  Finished = 1,       // the program has ended
  Aborted = 2,        // `abort` answered true; the program runs on
  NoProcess = 0,      // a document was opened: nothing to wait for
  Failed = -1,        // found but not started
  NotFound = -2,      // no such file or program
  NoAssociation = -3  // a document nothing opens
};

// Starts a program and waits for its end while window events go on being
// handled; `abort` is asked after each wake-up (at least every 50 ms). A
// document (an existing file that is no program) is opened instead.
WaitResult runAndWait(const std::string& program, const std::vector<std::string>& args,
                      const std::function<bool()>& abort = {}, const std::string& workingDir = {});

// True for texts the browser is to open: a scheme such as "http://",
// "https://", "ftp://", "mailto:", or a name beginning with "www.".
bool isWebAddress(const std::string& text);

// The address under which a document or web address is opened: web
// addresses with their scheme ("www.x.de" -> "http://www.x.de"), existing
// files as "file://" addresses; empty for a file that does not exist.
std::string documentUrl(const std::string& target);

// Opens a document with the program the desktop has for it, or a web address
// in the browser, and returns at once.
StartResult openDocument(const std::string& target);

// What the shell's "open" does with a name: a program is started with the
// arguments, anything else is opened as a document or web address.
StartResult shellOpen(const std::string& target, const std::vector<std::string>& args = {});

}  // namespace kv::platform
