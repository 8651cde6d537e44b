// The memory functions of the runtime with no C library. They are built for
// this test under other names (see CMakeLists.txt), so that the test calls
// them and not the C library's, and compared with what the C standard asks.
#include <array>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

extern "C" {
void* tested_memcpy(void* destination, const void* source, std::size_t count);
void* tested_memmove(void* destination, const void* source, std::size_t count);
void* tested_memset(void* destination, int value, std::size_t count);
int tested_memcmp(const void* left, const void* right, std::size_t count);
}

namespace {

// Ten bytes of 'a' to 'j'; the tests work on the middle and check that the
// bytes around it stay as they were.
std::string letters() {
    return "abcdefghij";
}

TEST(MemoryFunctions, CopyTakesExactlyCountBytes) {
    std::string to = letters();
    const std::string from = "0123456789";
    EXPECT_EQ(tested_memcpy(to.data() + 2, from.data(), 5), to.data() + 2);
    EXPECT_EQ(to, "ab01234hij");
    tested_memcpy(to.data(), from.data(), 0);
    EXPECT_EQ(to, "ab01234hij");
}

TEST(MemoryFunctions, MoveReadsAnOverlapBeforeOverwritingIt) {
    std::string forwards = letters();
    EXPECT_EQ(tested_memmove(forwards.data() + 1, forwards.data() + 3, 5), forwards.data() + 1);
    EXPECT_EQ(forwards, "adefghghij");
    std::string backwards = letters();
    EXPECT_EQ(tested_memmove(backwards.data() + 3, backwards.data() + 1, 5), backwards.data() + 3);
    EXPECT_EQ(backwards, "abcbcdefij");
}

TEST(MemoryFunctions, SetFillsExactlyCountBytesWithTheValueAsAByte) {
    std::string to = letters();
    EXPECT_EQ(tested_memset(to.data() + 2, 0x100 + 'z', 5), to.data() + 2);
    EXPECT_EQ(to, "abzzzzzhij");
}

TEST(MemoryFunctions, CompareOrdersByTheFirstDifferentByteAsUnsigned) {
    struct compare_case {
        std::array<unsigned char, 3> left;
        std::array<unsigned char, 3> right;
        int sign;
    };
    const compare_case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 0},
        {{1, 2, 3}, {1, 2, 4}, -1},
        {{1, 9, 0}, {1, 2, 9}, 1},
        // 0x80 is above 0x01: bytes compare as unsigned char.
        {{0x80, 0, 0}, {0x01, 0, 0}, 1},
        {{0x01, 0, 0}, {0xFF, 0, 0}, -1},
    };
    for (const compare_case& row : cases) {
        const int result = tested_memcmp(row.left.data(), row.right.data(), row.left.size());
        EXPECT_EQ((result > 0) - (result < 0), row.sign)
            << int{row.left[0]} << ' ' << int{row.left[1]} << ' ' << int{row.left[2]} << " against "
            << int{row.right[0]} << ' ' << int{row.right[1]} << ' ' << int{row.right[2]};
    }
    // Nothing past count is compared.
    const std::array<unsigned char, 3> a{1, 2, 3};
    const std::array<unsigned char, 3> b{1, 2, 4};
    EXPECT_EQ(tested_memcmp(a.data(), b.data(), 2), 0);
}

}  // namespace
