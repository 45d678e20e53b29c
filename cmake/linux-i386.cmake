# 32-bit Linux (g++ -m32): the effect library and its tests, run under
# qemu-i386 on machines whose kernel runs no 32-bit code.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
find_program(QZ_QEMU_I386 qemu-i386 REQUIRED)
# The emulated processor model comes from QEMU_CPU (see library_only.cmake).
set(CMAKE_CROSSCOMPILING_EMULATOR ${QZ_QEMU_I386})
