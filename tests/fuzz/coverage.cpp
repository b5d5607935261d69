// Counts the visits of each piece of code, by its address, in an array that libFuzzer watches.
#include <cstdint>
#include <iterator>

extern "C" [[gnu::weak]] void __sanitizer_cov_8bit_counters_init(std::uint8_t* begin, std::uint8_t* end);

namespace {

constexpr std::uintptr_t kCounterCount = 131071;  // a prime, which spreads the addresses
std::uint8_t g_counters[kCounterCount];

}  // namespace

extern "C" [[gnu::no_sanitize("address", "undefined")]] void __wrap___sanitizer_cov_trace_pc() {
    ++g_counters[reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) % kCounterCount];
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_cov_8bit_counters_init(std::begin(g_counters), std::end(g_counters));
    return 0;
}
