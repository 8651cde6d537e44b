// Loads the built builtin as enable -f does (dlopen, then its load function)
// into a host that plays bash: it exports dist_version, bash's own version
// string, which the builtin reads. Only the bash whose headers it was built
// against may take it; any other gets 0, which makes enable -f refuse it.
#include <csignal>
#include <string>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "version.h"

// As bash defines them; the host exports them to the builtin, which is bound
// to all it uses as it loads. Only dist_version is read here: the rest is how
// bash tells the builtin of a signal to act on, and how it acts.
extern "C" {
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): bash's own, which the builtin reads.
char* dist_version = nullptr;
volatile sig_atomic_t interrupt_state = 0;
volatile sig_atomic_t terminating_signal = 0;
int pending_traps[NSIG] = {};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
void termsig_handler(int /*signal_number*/) {}
void throw_to_top_level() {}
}

namespace {

using load_function = int (*)(char*);

// Loaded once, for the test program's life, as bash keeps a builtin it has
// loaded.
void* const builtin = dlopen(TELVARO_BUILTIN_PATH, RTLD_NOW | RTLD_LOCAL);

struct version_case {
    std::string version;
    int expected;
};

const version_case version_cases[] = {
    {DISTVERSION, 1}, {"4.4", 0}, {"5.1", 0}, {"5.3", 0}, {std::string(DISTVERSION) + "0", 0}, {"", 0},
};

TEST(BuiltinLoad, TakesOnlyTheBashItWasBuiltFor) {
    ASSERT_NE(builtin, nullptr) << dlerror();
    const auto load = reinterpret_cast<load_function>(dlsym(builtin, "TELVARO_builtin_load"));
    ASSERT_NE(load, nullptr) << dlerror();
    std::string name = "TELVARO";
    for (const auto& row : version_cases) {
        std::string version = row.version;
        dist_version = version.data();
        EXPECT_EQ(load(name.data()), row.expected) << "bash " << row.version;
    }
    dist_version = nullptr;
}

}  // namespace
