#include "app/CommandLine.h"
#include "engine/platform/HeapPages.h"

int main(int argc, char** argv) {
  // Before anything else allocates: a short run's whole heap then sits on one or two huge pages.
  engine::HeapPages::Prepare();
  return pratfall::RunCommandLine(argc, argv);
}
