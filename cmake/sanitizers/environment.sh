# Sanitizer settings of every instrumented run (the whole suite, the SOAP tests and fuzzer);
# sourced by their run scripts. A fault stops the process with a report and full stacks, leaks
# are reported at exit. Nothing is suppressed: the suite runs clean, Qt included.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
