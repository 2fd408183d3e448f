# The test tree: every target under AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer, built once with clang, so that the libFuzzer targets link the very
# objects the tests run. `./quadrel test` configures it in build/test; the plain tree (build/)
# serves the demo and the benchmarks.
#
# QUADREL_SANITIZE=ON instruments every target of the tree, registers the fuzz targets as tests
# and gives every test the sanitizer settings below.
option(QUADREL_SANITIZE "Instrument every target with AddressSanitizer and UndefinedBehaviorSanitizer; build the fuzz targets" OFF)

# A fault stops the process with a report, leaks are reported at exit. Nothing is suppressed: the
# suite runs clean, Qt included.
set(QUADREL_ASAN_OPTIONS
    "detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1")
set(QUADREL_UBSAN_OPTIONS "print_stacktrace=1:halt_on_error=1")
# The fuzzers keep their speed: the tests' costlier checks (stack use after return, strict string
# checks, initialization order) stay with the tests, and a fault still stops the run.
set(QUADREL_FUZZ_ASAN_OPTIONS "detect_leaks=1:abort_on_error=1")
set(QUADREL_FUZZ_ENVIRONMENT
    "ASAN_OPTIONS=${QUADREL_FUZZ_ASAN_OPTIONS};UBSAN_OPTIONS=${QUADREL_UBSAN_OPTIONS};QUADREL_SOURCE_DIR=${PROJECT_SOURCE_DIR};QT_QPA_PLATFORM=offscreen")

if(QUADREL_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The instrumented tree is built with clang: its fuzz targets need libFuzzer (configure with CMAKE_CXX_COMPILER=clang++-19)")
  endif()
  set(QUADREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${QUADREL_SANITIZER_FLAGS})
  add_link_options(${QUADREL_SANITIZER_FLAGS})
  # Optimised enough that the instrumented tests run fast, with the line tables the reports need.
  # (CMake keeps empty cache entries for a build type of its own, so these are plain variables.)
  set(CMAKE_C_FLAGS_SANITIZE "-O1 -gline-tables-only")
  set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -gline-tables-only")
endif()

# quadrel_fuzz_coverage(<target>...)
# The code a fuzz target explores carries libFuzzer's coverage counters in the instrumented tree;
# the tests link the same objects, and the counters cost them little.
function(quadrel_fuzz_coverage)
  if(QUADREL_SANITIZE)
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
  endif()
endfunction()

# quadrel_add_fuzzer(<name> SOURCES ... LIBS ... CORPUS <folder>... [SECONDS <n>] [SEED_VARIABLE <var>]
#                    [OPTIONS <libFuzzer option>...])
# A libFuzzer target of the instrumented tree, run as a test for a bounded time from a fresh copy
# of its corpus folders, in a temporary folder; the inputs of a failed run are kept in
# <name>.findings beside the target. With SEED_VARIABLE, the target first writes seeds of its own
# into the folder that variable names. Each input has a time-out of its own (-timeout, 10 s unless
# OPTIONS give one) that ends the run on a hang, with the input kept, well before the test's own
# time-out would stop it with nothing kept. Only the instrumented tree builds fuzz targets.
function(quadrel_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SECONDS;SEED_VARIABLE" "SOURCES;LIBS;CORPUS;OPTIONS" ${ARGN})
  if(NOT QUADREL_SANITIZE)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 30)
  endif()
  set(test_timeout 300)
  if(ARG_OPTIONS MATCHES "(^|;)-timeout=([0-9]*)(;|$)")
    set(input_timeout "${CMAKE_MATCH_2}")
  else()
    set(input_timeout 10)
    list(APPEND ARG_OPTIONS -timeout=${input_timeout})
  endif()
  # A hang may begin in the run's last second and still has to be caught within the test's time.
  math(EXPR longest_input "${test_timeout} - ${ARG_SECONDS} - 1")
  if(NOT input_timeout MATCHES "^[0-9]+$" OR input_timeout LESS 1 OR input_timeout GREATER longest_input)
    message(FATAL_ERROR "quadrel_add_fuzzer(${name}): the time-out per input, -timeout=${input_timeout}, "
                        "must be 1 to ${longest_input} seconds, so that a hang ends the run before the "
                        "test's own time-out of ${test_timeout} s")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(seed_args)
  if(ARG_SEED_VARIABLE)
    set(seed_args --seed-variable ${ARG_SEED_VARIABLE})
  endif()
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/cmake/fuzz/run_fuzzer.sh $<TARGET_FILE:${name}> ${CMAKE_CURRENT_BINARY_DIR}/${name}.findings
                   ${ARG_SECONDS} ${seed_args} ${ARG_CORPUS} -- ${ARG_OPTIONS})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${QUADREL_FUZZ_ENVIRONMENT}" TIMEOUT ${test_timeout}
    # The longest tests: started first, so the others run beside them.
    COST ${ARG_SECONDS})
endfunction()
