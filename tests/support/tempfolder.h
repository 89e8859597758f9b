#pragma once
// Tests that write files: a folder of their own, and reading a file back.
#include <gtest/gtest.h>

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

// A fresh folder for each test, named after the test: ctest runs the tests of
// a fixture side by side. Removed with everything in it afterwards.
class TTempFolderTest : public testing::Test {
protected:
    explicit TTempFolderTest(const std::string& prefix) : Prefix(prefix) {}
    void SetUp() override
    {
        Dir = std::filesystem::temp_directory_path() /
              (Prefix + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }
    std::filesystem::path Dir;

private:
    std::string Prefix;
};
