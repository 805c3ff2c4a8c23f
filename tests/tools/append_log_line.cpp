// Appends one line to a log file with the hourly run's file steps, so that
// tests can run it as a separate copy of the program, as another user, on a
// full or read-only file system.
//
//   append_log_line LOG TEXT [--hold]
//
// Exit 0 when the line is written. On an I/O error prints
// "code N: message" and exits 1. With --hold it keeps the file open (and
// locked), at the moment the line is made, until its standard input ends,
// printing "holding" once it holds it; then it writes the line and closes.

#include "runtime/AppendLine.h"
#include "runtime/Exceptions.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr int io_error_exit = 1;
constexpr int usage_exit = 2;

}

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::string_view(argv[3]) != "--hold")) {
        std::fprintf(stderr, "usage: append_log_line LOG TEXT [--hold]\n");
        return usage_exit;
    }
    std::string const text = argv[2];
    bool const hold = argc == 4;
    try {
        runtime::append_line(argv[1], [&] {
            if (hold) {
                std::printf("holding\n");
                std::fflush(stdout);
                while (std::getchar() != EOF) { }
            }
            return text;
        });
    } catch (runtime::EInOutError const& error) {
        std::printf("code %d: %s\n", error.error_code(), error.message().c_str());
        return io_error_exit;
    }
    return 0;
}
