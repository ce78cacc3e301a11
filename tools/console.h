#pragma once
// What the command-line tool needs from the system's console: its arguments as UTF-8 text and standard
// streams that pass the tool's UTF-8 bytes through unchanged. console_posix.cpp and console_win.cpp.

#include <string>
#include <vector>

// The arguments after the program name, as UTF-8 (on Windows from the UTF-16 command line, so a file
// name with Japanese characters arrives whole).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Sets up stdout and stderr: on Windows binary mode (line ends stay LF, as on Linux) and a console that
// shows UTF-8; nothing to do elsewhere.
void PrepareStandardStreams();
