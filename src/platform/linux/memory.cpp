// The four functions a compiler may call on its own, to copy, move, clear or
// compare memory it manages (clang does at -O0 for an aggregate's
// initialiser). A C library would bring them; without one, they are here.
// The program moves a few dozen bytes, so plain loops serve.
//
// The parameters are the standard ones, whatever clang-tidy thinks of their
// order. NOLINTBEGIN(bugprone-easily-swappable-parameters)
#include <cstddef>
#include <cstdint>

namespace {

// An empty statement the optimiser must assume touches memory. In each loop
// below it keeps the compiler from seeing a copy or a clear that it would
// turn back into a call to memcpy or memset: into these very functions.
inline void keep_as_loop() noexcept {
    __asm__ volatile("" ::: "memory");
}

}  // namespace

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = from[i];
        keep_as_loop();
    }
    return destination;
}

void* memmove(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    // Copied front to back when the destination starts first, so an overlap
    // is read before it is overwritten; otherwise back to front.
    if (reinterpret_cast<std::uintptr_t>(to) < reinterpret_cast<std::uintptr_t>(from)) {
        for (std::size_t i = 0; i < count; ++i) {
            to[i] = from[i];
            keep_as_loop();
        }
    } else {
        for (std::size_t i = count; i > 0; --i) {
            to[i - 1] = from[i - 1];
            keep_as_loop();
        }
    }
    return destination;
}

void* memset(void* destination, int value, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = static_cast<unsigned char>(value);
        keep_as_loop();
    }
    return destination;
}

int memcmp(const void* left, const void* right, std::size_t count) {
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

}  // extern "C"

// NOLINTEND(bugprone-easily-swappable-parameters)
