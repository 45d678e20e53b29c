// KELDRA: exported functions of the effect library.
#pragma once
#include <stdint.h>

#if defined(_WIN32)
#define KELDRA_CALL __stdcall
#else
#define KELDRA_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif
