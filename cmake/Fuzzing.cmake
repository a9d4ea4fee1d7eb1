# With WF_FUZZ (clang only) every target is built with coverage for libFuzzer and with ASan and UBSan,
# and the fuzz targets in fuzz/ are added. The normal builds are untouched.
if(WF_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WF_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# wf_fuzz_precompile(target): in the fuzz build, the standard library's common headers are precompiled for
# the target's sources. That build is unoptimised clang, which spends most of a source's compile on those
# headers; a precompiled header took about 40 % off it. Now that the libraries compile in batches
# (wf_unity_batches), which pay for those headers once a batch, it takes little more off: the fuzz targets
# cost 121 processor seconds with it and 125 without (179 before the batches). The other builds compile
# without it, so a source that forgets one of its includes still fails to compile there. Sources built with
# other options (the pixel loops' -O2, the AVX2 loops) could not use it: only the game's and the engine's
# libraries do.
function(wf_fuzz_precompile target)
  if(WF_FUZZ)
    target_precompile_headers(${target} PRIVATE
      <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
      <deque> <filesystem> <fstream> <functional> <limits> <list> <map> <memory> <mutex> <optional> <set>
      <sstream> <string> <string_view> <thread> <unordered_map> <utility> <vector>)
  endif()
endfunction()
