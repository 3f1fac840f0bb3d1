#pragma once
// The command line as the program was started with, kept at start-up so that
// every part of the program (and the tests) reads the same one.
#include <string>
#include <vector>

namespace kv::app {

// Keeps argv (argument 0 is the program itself and is not kept as a parameter).
void kommandozeilesetzen(int argc, const char* const* argv);
// Sets the parameters 1..n directly.
void kommandozeilesetzen(std::vector<std::string> parameter);

// Number of parameters after the program name.
int ParamCount();
// Parameter i (1..ParamCount); 0 gives the program's full file name; empty beyond.
std::string ParamStr(int i);

// Full file name of the program (of the running executable unless set).
std::string programmdatei();
// Replaces the program's file name (empty: the running executable again).
void programmdateisetzen(std::string name);

}  // namespace kv::app
