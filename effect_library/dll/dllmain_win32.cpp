// Entry point of KELDRA.dll: the library needs no set-up beyond its zeroed
// statics, so every notification simply succeeds.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
