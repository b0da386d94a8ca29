# The posix thread model gives the full C++ threading library.
set(CMAKE_C_COMPILER ${JOSTLEBAR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${JOSTLEBAR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${JOSTLEBAR_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${JOSTLEBAR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Statically linked: the program needs no MinGW DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
