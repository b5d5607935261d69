# The fuzz preset: every layer reports the code that an input reaches to libFuzzer. See tools/fuzz.
file(GLOB runtime_folders /usr/lib/llvm-*/lib/clang/*/lib/linux)
find_library(LIBFUZZER "clang_rt.fuzzer-${CMAKE_SYSTEM_PROCESSOR}" PATHS ${runtime_folders} REQUIRED)

# libFuzzer does not take GCC's kind of coverage calls, so they are led to a function of ours.
add_library(fuzz_coverage SHARED tests/fuzz/coverage.cpp)
link_libraries(fuzz_coverage)
add_compile_options(-fsanitize-coverage=trace-pc)
add_link_options(LINKER:--wrap=__sanitizer_cov_trace_pc)
