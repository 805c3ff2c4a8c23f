// The launcher the tests of the real program run in a sanitised build: it
// execs the sanitised program, sanitised/vigia-pausa beside it, in its own
// process (the same process id, arguments and environment), with
// AddressSanitizer's reports written to files in sanitizer-reports/ beside
// it, which the test reads as it ends.
// It catches no signal and writes nothing itself, so a test sees the
// program as it would see it unsanitised.
//
// Usage: as the program (the tests copy it to where they run the program).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr char const* program_name = "sanitised/vigia-pausa";
constexpr char const* reports_folder = "sanitizer-reports";
constexpr int exit_code_cannot_run = 127;

// The leak checker stops the program's threads by tracing them, which it
// cannot do while another tracer holds the process.
bool traced()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1)) != 0;
    }
    return false;
}

// libfaketime's clock breaks the waits of the sanitizer's symbolizer: the
// program would abort ("The futex facility returned an unexpected error
// code") before its report is written. Under it the report names each frame
// by its file and offset instead (addr2line -e FILE OFFSET names it).
bool clock_faked()
{
    return std::getenv("FAKETIME") != nullptr;
}

// NAME's value set to OPTIONS, followed by what the test gave it already.
void set_options(char const* name, std::string options)
{
    if (auto const* given = std::getenv(name); given && *given)
        options += std::string(":") + given;
    setenv(name, options.c_str(), 1);
}

}

int main(int, char** argv)
{
    auto const here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    auto const reports = (here / reports_folder).string();
    // A library the test preloads (libfaketime, a shim) comes before the
    // sanitizer's runtime, so that it replaces the program's calls as it does
    // in the unsanitised program: the runtime is told not to insist on
    // coming first.
    set_options("ASAN_OPTIONS",
        "log_path=" + reports + "/asan:verify_asan_link_order=0:detect_leaks=" + (traced() ? "0" : "1")
            + ":symbolize=" + (clock_faked() ? "0" : "1"));
    // Beside AddressSanitizer, GCC's UndefinedBehaviorSanitizer writes its
    // reports to standard error whatever log_path says (the test reads that
    // too), and ends the program by SIGABRT, which no test takes for one of
    // the program's own endings.
    set_options("UBSAN_OPTIONS", "log_path=" + reports + "/ubsan:print_stacktrace=1:abort_on_error=1");
    auto const program = (here / program_name).string();
    execv(program.c_str(), argv);
    std::perror(program.c_str());
    return exit_code_cannot_run;
}
