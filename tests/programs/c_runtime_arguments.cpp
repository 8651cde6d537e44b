// Reports what the C runtimes make of this program's command line: the line
// itself as GetCommandLineW gives it, then the argument count and the second
// argument's code units that msvcrt.dll gave wmain, then the same from
// ucrtbase.dll's split. Each on a line of its own, every number in
// hexadecimal:
//
//   command line: 61 20 31
//   msvcrt.dll: 2 31
//   ucrtbase.dll: 2 31
//
// The split of TELVARO's command line is tested against these reports.
#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

void print_units(const wchar_t* text) {
    for (; *text != L'\0'; ++text) {
        std::printf(" %x", static_cast<unsigned>(*text));
    }
}

void print_split(const char* runtime, int argc, const wchar_t* const* argv) {
    std::printf("%s: %x", runtime, static_cast<unsigned>(argc));
    if (argc >= 2) {
        print_units(argv[1]);
    }
    std::printf("\n");
}

// A function of a DLL, by name, as the type it has.
template <typename Function>
Function* function_of(HMODULE dll, const char* name) {
    // GetProcAddress gives every function as one type; this is the one it is.
    // The cast goes through void*: cast straight, GCC warns that the two
    // function types differ, which is the point of the cast.
    // NOLINTNEXTLINE(bugprone-casting-through-void)
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(dll, name)));
}

// ucrtbase.dll splits the command line when a program configures its
// arguments, as the start-up code of a program built for it does, and then
// keeps them where __p___argc and __p___wargv point.
bool print_ucrtbase_split() {
    const HMODULE ucrtbase = ::LoadLibraryW(L"ucrtbase.dll");
    if (ucrtbase == nullptr) {
        std::printf("ucrtbase.dll: cannot be loaded\n");
        return false;
    }
    auto* const configure_wide_argv = function_of<int(int)>(ucrtbase, "_configure_wide_argv");
    auto* const argc_of = function_of<int*()>(ucrtbase, "__p___argc");
    auto* const wargv_of = function_of<wchar_t***()>(ucrtbase, "__p___wargv");
    // 1: the arguments as the line gives them, no wildcard expanded.
    constexpr int unexpanded_arguments = 1;
    if (configure_wide_argv == nullptr || argc_of == nullptr || wargv_of == nullptr ||
        configure_wide_argv(unexpanded_arguments) != 0) {
        std::printf("ucrtbase.dll: no split\n");
        return false;
    }
    print_split("ucrtbase.dll", *argc_of(), *wargv_of());
    return true;
}

}  // namespace

// wmain: MinGW-w64's start-up code has msvcrt.dll's __wgetmainargs split the
// command line, with no wildcard expanded.
int wmain(int argc, wchar_t** argv) {
    std::printf("command line:");
    print_units(::GetCommandLineW());
    std::printf("\n");
    print_split("msvcrt.dll", argc, argv);
    return print_ucrtbase_split() ? 0 : 1;
}
