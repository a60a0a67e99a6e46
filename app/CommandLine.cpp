#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace pratfall {

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Pratfall: push a ragdoll through an obstacle course."};
  app.set_version_flag("--version", std::string("pratfall ") + PF_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  return 0;
}

}  // namespace pratfall
