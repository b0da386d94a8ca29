# Host build: the portable core with its tests (under ASan and UBSan), the
# command-line tools and the benchmarks.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

set(JOSTLEBAR_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)

jostlebar_add_core(jostlebar_core)
jostlebar_add_core(jostlebar_core_sanitized)
target_compile_options(jostlebar_core_sanitized PUBLIC ${JOSTLEBAR_SANITIZE})
target_link_options(jostlebar_core_sanitized PUBLIC ${JOSTLEBAR_SANITIZE})

file(GLOB JOSTLEBAR_NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*_test.cpp)
add_executable(core_tests ${JOSTLEBAR_NATIVE_TESTS})
target_link_libraries(core_tests PRIVATE jostlebar_core_sanitized GTest::gtest_main GTest::gmock)
target_include_directories(core_tests PRIVATE ${CMAKE_SOURCE_DIR})
jostlebar_strict_warnings(core_tests)
gtest_discover_tests(core_tests TEST_PREFIX "native." DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

# shake-replay: its library, once more under the sanitizers for its tests.
include(cmake/ShakeReplay.cmake)
function(jostlebar_add_shake_replay_library name core)
  add_library(${name} STATIC ${JOSTLEBAR_SHAKE_REPLAY_SOURCES} tools/shake-replay/posix_host.cpp)
  target_link_libraries(${name} PUBLIC ${core})
  jostlebar_strict_warnings(${name})
endfunction()
jostlebar_add_shake_replay_library(shake_replay_tool jostlebar_core)
jostlebar_add_shake_replay_library(shake_replay_tool_sanitized jostlebar_core_sanitized)

add_executable(shake-replay tools/shake-replay/main.cpp)
target_link_libraries(shake-replay PRIVATE shake_replay_tool)
jostlebar_strict_warnings(shake-replay)

file(GLOB JOSTLEBAR_TOOL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tools/*_test.cpp)
add_executable(tool_tests ${JOSTLEBAR_TOOL_TESTS})
target_link_libraries(tool_tests PRIVATE shake_replay_tool_sanitized GTest::gtest_main GTest::gmock)
jostlebar_strict_warnings(tool_tests)
gtest_discover_tests(tool_tests TEST_PREFIX "tools." DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

file(GLOB JOSTLEBAR_NATIVE_BENCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/native/*_bench.cpp)
add_executable(core_bench ${JOSTLEBAR_NATIVE_BENCHES})
target_link_libraries(core_bench PRIVATE jostlebar_core benchmark::benchmark_main)
target_include_directories(core_bench PRIVATE ${CMAKE_SOURCE_DIR})

file(GLOB JOSTLEBAR_NATIVE_TOOL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tools/*.sh)
foreach(script IN LISTS JOSTLEBAR_NATIVE_TOOL_TESTS)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME tools.${name} COMMAND bash ${script} $<TARGET_FILE:shake-replay>)
endforeach()

add_test(NAME style.clang-format COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check-format.sh)
# app/ wires the concerns; they lean on each other only through core/.
add_test(NAME style.include-graph COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/check-includes.py)
# The committed icons are what tools/make-icons.py draws.
add_test(NAME assets.icons COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/make-icons.py --check)

if(EXISTS ${CMAKE_SOURCE_DIR}/fuzz/CMakeLists.txt)
  add_subdirectory(fuzz)
endif()

add_executable(no_alloc_tests tests/native/alloc/no_alloc_test.cpp)
target_link_libraries(no_alloc_tests PRIVATE jostlebar_core GTest::gtest_main)
target_include_directories(no_alloc_tests PRIVATE ${CMAKE_SOURCE_DIR})
gtest_discover_tests(no_alloc_tests TEST_PREFIX "native." DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
