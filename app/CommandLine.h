#pragma once

namespace pratfall {

/// Parses the command line and runs what it asks for. Returns the process exit code:
/// 0 on success, 1 on a run-time failure, 2 on bad arguments or bad content.
int RunCommandLine(int argc, char** argv);

}  // namespace pratfall
