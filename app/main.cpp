#include "app/CommandLine.h"

int main(int argc, char** argv) {
  return pratfall::RunCommandLine(argc, argv);
}
