// Every other change of an input puts an awkward number in the place of one that it holds, and keeps its layout.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    constexpr const char* kNumbers[] = {
        "0",     "1",          "-1",          "2",    "7",     "-3000",  "1e-9", "1e-300", "6.283185307179586",
        "65536", "2147483647", "-2147483648", "1e12", "1e308", "-1e308", "nan"};
    std::mt19937 random(seed);
    std::string text(data, data + size);
    const std::size_t start = text.find_first_of("0123456789", random() % (size + 1));
    if (random() % 2 || start == text.npos) return LLVMFuzzerMutate(data, size, maxSize);
    const std::size_t first = text.find_last_not_of("0123456789.-", start) + 1;
    const std::size_t end = text.find_first_not_of("0123456789.", start);
    text.replace(first, end - first, kNumbers[random() % std::size(kNumbers)]);
    return text.copy(reinterpret_cast<char*>(data), maxSize);
}
