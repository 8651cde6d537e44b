// Exits 0 when it runs under the ANSI code page given as its one argument,
// and 1 otherwise. The end-to-end runs under other code pages start only once
// it has passed in their environment: Wine picks the code page from LC_ALL,
// and a Wine that ignored it would run them under its default 1252 and prove
// nothing.
#include <cstdio>
#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The language fixes main's parameters; cppcheck would have argv const.
// cppcheck-suppress constParameter
int main(int argc, char* argv[]) {
    // Without an argument the expected code page is 0, which none is.
    const unsigned long expected = argc == 2 ? std::strtoul(argv[1], nullptr, 10) : 0;
    const UINT actual = ::GetACP();
    std::printf("ANSI code page %u, expected %lu\n", actual, expected);
    return actual == expected ? 0 : 1;
}
