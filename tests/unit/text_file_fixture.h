#pragma once
// A scratch folder for the log-file tests, and the file steps of the hourly
// run (create when missing, append one line, close) as the program does them.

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
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    std::string path(std::string_view name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

inline std::string read_file(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void write_file(std::string const& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file steps of one hourly run.
inline void append_line(std::string const& path, std::string_view text)
{
    runtime::TextFile log(path);
    if (!runtime::file_exists(path)) {
        log.create_if_missing();
        log.close();
    }
    log.append();
    log.write_line(text);
    log.close();
}

inline std::string line(std::string_view text) { return std::string(text) + "\r\n"; }

}
