# Runs one fuzz target for a fixed number of inputs, starting from its seed
# corpus. What it learns goes to a scratch corpus in the build tree, so the
# run is the same every time and the repository's corpus is left alone.
#   cmake -DFUZZER=... -DSEEDS=... -DWORK=... -DRUNS=... -DMAX_LEN=... -P run_fuzzer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/found)
execute_process(
  COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_len=${MAX_LEN} -timeout=20 -rss_limit_mb=2560
          -artifact_prefix=${WORK}/found/ -print_final_stats=1 ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(GLOB found ${WORK}/found/*)
  message(FATAL_ERROR "${FUZZER} failed (${result}). The input that shows it: ${found}\n"
                      "Fix the fault, then copy the input into ${SEEDS}/ so it stays checked.")
endif()
