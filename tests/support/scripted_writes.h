#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace telvaro::testing {

// The results a scripted call gives, one a call, in order. A call past the
// end of the script gets past_end, a failure, so a loop that keeps calling
// ends all the same, and the count of calls shows it.
class call_script {
public:
    call_script(const std::vector<long>& results, long past_end)
        : results_(results.begin(), results.end()), past_end_(past_end) {}

    long next() {
        ++calls;
        if (results_.empty()) {
            return past_end_;
        }
        const long result = results_.front();
        results_.pop_front();
        return result;
    }

    int calls = 0;

private:
    std::deque<long> results_;
    long past_end_;
};

// A standard output whose writes take what their script says: a count of
// bytes taken from the front of the text, or a failure. A write loop driven
// by it is checked by what it took, in order, and how often it wrote.
class scripted_writes {
public:
    scripted_writes(const std::vector<long>& writes, long past_end) : writes_(writes, past_end) {}

    long write_standard_output(std::string_view text) {
        const long result = writes_.next();
        if (result > 0) {
            taken += text.substr(0, static_cast<std::size_t>(result));
        }
        return result;
    }
    [[nodiscard]] int write_calls() const {
        return writes_.calls;
    }

    std::string taken;  // What the writes took, in order.

private:
    call_script writes_;
};

// Checks what a write loop took of text: every piece from where the last one
// ended, and the whole text when the loop reported success. what names the
// case in a failure.
inline void expect_taken_in_order(const scripted_writes& writes, std::string_view text, bool written_in_full,
                                  const char* what) {
    EXPECT_EQ(writes.taken, text.substr(0, writes.taken.size())) << what;
    if (written_in_full) {
        EXPECT_EQ(writes.taken, text) << what;
    }
}

}  // namespace telvaro::testing
