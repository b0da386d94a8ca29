# shake-replay's portable part, the same in every build: replaying traces,
# finding the deliberate shakes, suggesting settings, writing them into the
# configuration file. Each build adds its host (posix_host, windows_host).
set(JOSTLEBAR_SHAKE_REPLAY_SOURCES
    ${CMAKE_SOURCE_DIR}/tools/shake-replay/replay.cpp
    ${CMAKE_SOURCE_DIR}/tools/shake-replay/shakes.cpp
    ${CMAKE_SOURCE_DIR}/tools/shake-replay/suggest.cpp
    ${CMAKE_SOURCE_DIR}/tools/shake-replay/apply.cpp)
