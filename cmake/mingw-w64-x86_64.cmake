# Cross-builds 64-bit Windows programs with mingw-w64 on Linux.
# The -posix compilers carry std::thread and std::mutex (googletest needs them);
# -static makes every .exe self-contained, so it runs with no mingw DLLs around.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ELNUV_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ELNUV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ELNUV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ELNUV_MINGW_PREFIX}-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Headers and libraries come from the mingw tree only; tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ELNUV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
