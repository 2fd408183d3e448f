# quadrel_add_test(<name> [OWN_MAIN] SOURCES ... LIBS ...)
# One GoogleTest executable registered with CTest; widget tests run on the offscreen platform.
# Without OWN_MAIN the shared entry point (a QApplication, then all tests) is linked in.
function(quadrel_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  # In the instrumented tree the tests' own units are compiled unoptimised (the code under test
  # keeps its optimisation): still checked by the sanitizers, a third cheaper to build.
  if(QUADREL_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE quadrel_test_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(environment "QT_QPA_PLATFORM=offscreen;QUADREL_SOURCE_DIR=${CMAKE_SOURCE_DIR};QUADREL_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(QUADREL_SANITIZE)
    list(APPEND environment "ASAN_OPTIONS=${QUADREL_ASAN_OPTIONS}" "UBSAN_OPTIONS=${QUADREL_UBSAN_OPTIONS}")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()

# quadrel_add_benchmark(<name> SOURCES ... LIBS ...)
# Benchmarks are built into build/bench and run by `./quadrel bench`; they are not tests.
function(quadrel_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  # Timings of an instrumented build say nothing: the sanitized tree builds no benchmarks.
  if(NOT TARGET benchmark::benchmark OR QUADREL_SANITIZE)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# quadrel_keep_pixman_loaded(<target>)
# A test that loads and unloads the plug-in libraries keeps pixman (which cairo brings into
# them) resident: pixman allocates its tables when it loads and never frees them, so unloading
# it together with a library would show those tables as leaks.
function(quadrel_keep_pixman_loaded target)
  pkg_check_modules(QUADREL_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
  target_link_libraries(${target} PRIVATE PkgConfig::QUADREL_PIXMAN)
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
endfunction()
