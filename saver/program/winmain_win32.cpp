// Entry point of "QORV Zavad.scr".
#include <windows.h>

#include "runtime/startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return qz::Main();
}
