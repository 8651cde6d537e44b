#pragma once

#include <string>

#include "process.h"

namespace telvaro::testing {

// Starts program with exactly line as its command line, whatever the line's
// first token is: Windows is told which file to start, and the child sees
// the line unchanged. Standard output and standard error are captured, and
// the run is waited for and bounded in time as run_process does.
process_result run_command_line(const std::string& program, std::wstring line);

}  // namespace telvaro::testing
