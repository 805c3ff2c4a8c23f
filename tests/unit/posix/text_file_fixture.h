/*
 * Gives each test a new folder of its own, removed afterwards, and helpers that read and write
 * whole files byte for byte. Tests build names with path(), so nothing they make lands outside
 * that folder.
 */
#pragma once
// A scratch folder for the log-file tests; lines are appended with the
// hourly run's own file steps.

#include "runtime/AppendLine.h"
#include "runtime/TextFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace text_file_test {

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "text-file-XXXXXX").string();
        // mkdtemp writes the final name over the six X's, so pattern is the real folder only after
        // this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        // A test may have taken permissions away, which would stop the removal.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    std::string path(std::string_view name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

inline std::string read_file(std::string const& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void write_file(std::string const& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using runtime::append_line;

inline std::string line(std::string_view text) { return std::string(text) + "\r\n"; }

}
