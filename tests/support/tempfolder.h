#pragma once
// Tests that write files: a folder of their own, and reading a file back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A new folder of its own under the temporary folder, named after prefix; no
// other run can have it, not even a second copy of the suite running beside
// this one. Throws when it cannot be made.
inline std::filesystem::path MakeTempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

// A fresh folder for each test, named after the test: ctest runs the tests of
// a fixture side by side. Removed with everything in it afterwards.
class TTempFolderTest : public testing::Test {
protected:
    explicit TTempFolderTest(const std::string& prefix) : Prefix(prefix) {}
    void SetUp() override
    {
        Dir = MakeTempFolder(Prefix + testing::UnitTest::GetInstance()->current_test_info()->name() + "-");
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }
    std::filesystem::path Dir;

private:
    std::string Prefix;
};
