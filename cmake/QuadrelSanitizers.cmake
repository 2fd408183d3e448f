# The whole project under AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer.
#
# QUADREL_SANITIZE=ON instruments every target of this tree. The normal tree instead registers
# the test `sanitized_suite`, which configures a second tree with that option, builds it and runs
# its whole test suite there; so `./quadrel test` fails on a memory fault or undefined behaviour
# that the plain run happens to survive.
option(QUADREL_SANITIZE "Instrument every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(QUADREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(QUADREL_SANITIZE)
  add_compile_options(${QUADREL_SANITIZER_FLAGS})
  add_link_options(${QUADREL_SANITIZER_FLAGS})
else()
  add_test(NAME sanitized_suite
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/sanitizers/run_suite.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/sanitized)
  # It builds the project again with every core: nothing else runs beside it.
  set_tests_properties(sanitized_suite PROPERTIES TIMEOUT 3600 RUN_SERIAL TRUE)
endif()
