# The win32 thread model: the runtime's locks and thread-local data are the
# system's own. The posix model would link winpthreads (some 25 KB) for them;
# nothing here starts a std::thread, which only the posix model offers.
set(CMAKE_C_COMPILER ${JOSTLEBAR_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${JOSTLEBAR_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${JOSTLEBAR_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${JOSTLEBAR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Statically linked: the program needs no MinGW DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
