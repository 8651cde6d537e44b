// Reads the version resource back out of the built TELVARO.exe the way
// Windows Explorer and installers do, through the version API, and checks
// each field against the project's name, version, description and licence.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

namespace {

const std::string program = TELVARO_PATH;

// The test's strings are ASCII, so widening and narrowing them unit by unit
// is exact.
std::wstring widened(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string narrowed(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t unit : text) {
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return narrow;
}

// The copyright line of LICENSE, read here on its own rather than taken from
// the build, so a resource that lost or garbled it is caught.
std::string license_copyright_line() {
    std::ifstream license(TELVARO_LICENSE_PATH);
    std::string line;
    while (std::getline(license, line)) {
        if (line.starts_with("Copyright ")) {
            return line;
        }
    }
    return {};
}

class VersionResource : public testing::Test {
protected:
    void SetUp() override {
        const std::wstring path = widened(program);
        const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
        ASSERT_NE(size, 0U) << program << " has no version resource: Windows error " << ::GetLastError();
        data_.resize(size);
        ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, data_.data()))
            << "Windows error " << ::GetLastError();
    }

    // The string field name in the one translation the resource names, or
    // "(missing)" when there is none.
    std::string string_field(const std::string& name) {
        const std::wstring query = L"\\StringFileInfo\\" + translation() + L"\\" + widened(name);
        void* value = nullptr;
        UINT length = 0;
        if (::VerQueryValueW(data_.data(), query.c_str(), &value, &length) == FALSE || value == nullptr) {
            return "(missing)";
        }
        // The length counts the terminating null.
        const std::wstring text(static_cast<const wchar_t*>(value), length == 0 ? 0 : length - 1);
        return narrowed(text);
    }

    // The language and code page of the strings, as eight hexadecimal digits.
    std::wstring translation() {
        void* value = nullptr;
        UINT length = 0;
        if (::VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length) == FALSE ||
            length < 2 * sizeof(WORD)) {
            return L"(none)";
        }
        const auto* words = static_cast<const WORD*>(value);
        wchar_t block[9];
        if (::swprintf(block, sizeof block / sizeof block[0], L"%04X%04X", words[0], words[1]) != 8) {
            return L"(unreadable)";
        }
        return block;
    }

    const VS_FIXEDFILEINFO* fixed_info() {
        void* value = nullptr;
        UINT length = 0;
        if (::VerQueryValueW(data_.data(), L"\\", &value, &length) == FALSE ||
            length < sizeof(VS_FIXEDFILEINFO)) {
            return nullptr;
        }
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

private:
    std::vector<std::uint8_t> data_;
};

TEST_F(VersionResource, NamesOneTranslationUsEnglishInUnicode) {
    EXPECT_EQ(narrowed(translation()), "040904B0");
}

TEST_F(VersionResource, HoldsTheProjectsNameVersionAndLicence) {
    const std::string copyright = license_copyright_line();
    ASSERT_NE(copyright, "") << "LICENSE has no copyright line";

    EXPECT_EQ(string_field("ProductName"), "TELVARO");
    EXPECT_EQ(string_field("InternalName"), "TELVARO");
    EXPECT_EQ(string_field("OriginalFilename"), "TELVARO.exe");
    EXPECT_EQ(string_field("FileDescription"), TELVARO_DESCRIPTION);
    EXPECT_EQ(string_field("FileVersion"), TELVARO_VERSION);
    EXPECT_EQ(string_field("ProductVersion"), TELVARO_VERSION);
    EXPECT_EQ(string_field("LegalCopyright"), copyright);
    EXPECT_EQ(string_field("CompanyName"), "The TELVARO developers");
}

TEST_F(VersionResource, FixedPartIsTheVersionOfAnApplication) {
    const VS_FIXEDFILEINFO* info = fixed_info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->dwSignature, 0xFEEF04BDU);
    // Each 32-bit half holds two parts of the version, the first one high.
    const DWORD most_significant = (DWORD{TELVARO_VERSION_MAJOR} << 16U) | DWORD{TELVARO_VERSION_MINOR};
    const DWORD least_significant = DWORD{TELVARO_VERSION_PATCH} << 16U;
    EXPECT_EQ(info->dwFileVersionMS, most_significant);
    EXPECT_EQ(info->dwFileVersionLS, least_significant);
    EXPECT_EQ(info->dwProductVersionMS, most_significant);
    EXPECT_EQ(info->dwProductVersionLS, least_significant);
    // VFT_APP, an application, is 1. MinGW-w64's winver.h pastes a lowercase
    // l onto that 1 (__MSABI_LONG), which clang-tidy reports at no line
    // that a NOLINT could name, so the number stands here instead.
    EXPECT_EQ(info->dwFileType, 1U) << "the file type is not VFT_APP";
    EXPECT_EQ(info->dwFileFlags & info->dwFileFlagsMask, 0U)
        << "a release is neither a debug nor a pre-release build";
}

}  // namespace
