# Run after a test program is linked: lists its tests (those FILTER selects, a --gtest_filter pattern)
# and writes OUTPUT, a CTest file that runs them a suite to a process: a test program's start costs more
# than most quick tests (the sanitizers register every global of the program first). A suite of more
# than CHUNK tests is cut into parts of at most CHUNK, so that a long suite still spreads over the
# processors; each part's CTest cost is its count of tests, so that the larger parts start first.
# Arguments (-D): BINARY, FILTER, WORKING_DIRECTORY, TIMEOUT, LABELS, CHUNK, OUTPUT.
execute_process(COMMAND "${BINARY}" --gtest_list_tests "--gtest_filter=${FILTER}"
  WORKING_DIRECTORY "${WORKING_DIRECTORY}" OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 600)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${BINARY} failed (${result}):\n${listing}")
endif()

set(content "")
# Writes the CTest test NAME that runs the tests of PATTERN (a --gtest_filter pattern), COUNT of them.
function(add_part name pattern count)
  string(APPEND content "add_test([=[${name}]=] [==[${BINARY}]==] [==[--gtest_filter=${pattern}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] "
    "TIMEOUT ${TIMEOUT} COST ${count} LABELS ${LABELS})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

# Writes the parts of the suite SUITE whose tests are in the list TESTS.
function(add_suite suite tests)
  list(LENGTH tests count)
  if(count EQUAL 0)
    return()
  endif()
  if(count LESS_EQUAL CHUNK)
    # Only the selected tests of the suite: FILTER's negative part goes on.
    set(negative "")
    string(FIND "${FILTER}" "-" dash)
    if(dash GREATER_EQUAL 0)
      string(SUBSTRING "${FILTER}" ${dash} -1 negative)
    endif()
    add_part("${suite}.*" "${suite}.*${negative}" ${count})
  else()
    math(EXPR parts "(${count} + ${CHUNK} - 1) / ${CHUNK}")
    set(part 1)
    while(tests)
      list(SUBLIST tests 0 ${CHUNK} chunk)
      list(LENGTH chunk taken)
      list(LENGTH tests left)
      if(taken LESS left)
        list(SUBLIST tests ${taken} -1 tests)
      else()
        set(tests "")
      endif()
      list(TRANSFORM chunk PREPEND "${suite}.")
      string(JOIN ":" pattern ${chunk})
      add_part("${suite}.* part ${part} of ${parts}" "${pattern}" ${taken})
      math(EXPR part "${part} + 1")
    endwhile()
  endif()
  set(content "${content}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(tests "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    # A suite's line: its name and a dot (a parameterised suite's comment may follow).
    add_suite("${suite}" "${tests}")
    set(suite "${CMAKE_MATCH_1}")
    set(tests "")
  elseif(line MATCHES "^  ([^ #]+)")
    list(APPEND tests "${CMAKE_MATCH_1}")
  endif()
endforeach()
add_suite("${suite}" "${tests}")
file(WRITE "${OUTPUT}" "${content}")
