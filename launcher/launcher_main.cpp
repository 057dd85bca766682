// `main` of the two launchers. Built twice: `launcher` with
// LAUNCHER_TARGET="OPR_SA" and `launcher1` with LAUNCHER_TARGET="OPR_SA1". Arguments are ignored.
#include "launcher/launcher.h"

#ifndef LAUNCHER_TARGET
#error "LAUNCHER_TARGET must name the program to start, e.g. \"OPR_SA\""
#endif

int main() {
  return launcher::launcher_main(LAUNCHER_TARGET);
}
