# With WF_FUZZ (clang only) the save-file fuzz targets in fuzz/ are added, and the code they fuzz is compiled
# with libFuzzer's coverage (-fsanitize=fuzzer-no-link); only the fuzz programs link libFuzzer itself.
#
# With WF_SANITIZE as well (what test.sh builds) the one sanitized build serves CTest and the fuzzers: its
# libraries, compiled once, are what both link. The coverage goes only where a fuzzer reads: the three
# libraries (wf_fuzz_coverage, from wf_module_library) and the fuzz programs. The test programs and the
# tools, most of what the build compiles, go without its cost (a quarter more compile time); so do the
# pixel loops (platform/CMakeLists.txt), which no save loader reaches and which are most of a drawing
# test's time.
# WF_FUZZ alone builds everything with the coverage and with ASan and UBSan of its own, for fuzzing at
# length apart.
if(WF_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WF_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  if(NOT WF_SANITIZE)
    add_compile_options(-fsanitize=fuzzer-no-link -fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# wf_fuzz_coverage(target): in the sanitized build with the fuzzers, the target's own sources carry
# libFuzzer's coverage.
function(wf_fuzz_coverage target)
  if(WF_FUZZ AND WF_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# wf_fuzz_precompile(target): in the fuzz build alone, the standard library's common headers are
# precompiled for the target's sources. That build is unoptimised clang, which spends most of a source's
# compile on those headers. The sanitized build, and the others, compile without it, so that a source that
# forgets one of its includes still fails to compile there. Sources built with other options (the pixel
# loops' -O2, the AVX2 loops) could not use it: only the game's and the engine's libraries do.
function(wf_fuzz_precompile target)
  if(WF_FUZZ AND NOT WF_SANITIZE)
    target_precompile_headers(${target} PRIVATE
      <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
      <deque> <filesystem> <fstream> <functional> <limits> <list> <map> <memory> <mutex> <optional> <set>
      <sstream> <string> <string_view> <thread> <unordered_map> <utility> <vector>)
  endif()
endfunction()
