// Where the program keeps its state, and making that folder.

#include "runtime/StateDirectory.h"
#include "text_file_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace text_file_test {
namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedVariable {
public:
    // Keeps the name's pointer without copying it, so the name must outlive this object; the
    // string literals used here do.
    ScopedVariable(char const* name, std::optional<std::string> const& value) : m_name(name)
    {
        if (char const* old = std::getenv(name))
            m_saved = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_saved)
            ::setenv(m_name, m_saved->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would put the old value back a second time, at the end of its own scope.
    ScopedVariable(ScopedVariable const&) = delete;
    ScopedVariable& operator=(ScopedVariable const&) = delete;

private:
    char const* m_name;
    // Without a value the variable was not set before, and the destructor removes it instead of
    // leaving it empty.
    std::optional<std::string> m_saved;
};

// A variable counts only when it holds an absolute path; empty or relative is treated like unset.
// So "state" with home "/home/ana" gives "/home/ana/.local/state". XDG_STATE_HOME is used as it
// is, while ".local/state" is added to a home folder.
TEST(StateDirectory, FollowsTheStateHomeThenHomeThenThePasswordEntry)
{
    passwd const* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // Copied at once, since getpwuid returns storage that a later call may overwrite.
    std::string const from_password = std::string(user->pw_dir) + "/.local/state";
    std::optional<std::string> const unset;
    struct Case {
        char const* name;
        std::optional<std::string> state_home;
        std::optional<std::string> home;
        std::string expected;
    };
    Case const cases[] = {
        { "state home set", "/data/state", "/home/ana", "/data/state" },
        { "state home empty", "", "/home/ana", "/home/ana/.local/state" },
        { "state home relative", "state", "/home/ana", "/home/ana/.local/state" },
        { "state home unset", unset, "/home/ana", "/home/ana/.local/state" },
        { "home empty", unset, "", from_password },
        { "home relative", "", "ana", from_password },
        { "neither set", unset, unset, from_password },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        // Both live to the end of the loop body, so the environment is restored before the next
        // row.
        ScopedVariable const state_home("XDG_STATE_HOME", test.state_home);
        ScopedVariable const home("HOME", test.home);
        EXPECT_EQ(runtime::user_state_directory(), test.expected);
    }
}

using EnsureDirectory = ScratchFolder;

TEST_F(EnsureDirectory, MakesMissingParentsAndAPrivateFolder)
{
    auto const target = path("a/b/c/state");
    EXPECT_TRUE(runtime::ensure_directory(target));
    struct stat status { };
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask drops the file-type bits; 0700 leaves group and others no access.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(runtime::ensure_directory(target)) << "a folder that is there is fine";
    EXPECT_TRUE(runtime::ensure_directory(target + "/")) << "a trailing slash is fine";
}

// A file as the target, a file as a parent and an empty path each give false, and the file keeps
// its content.
TEST_F(EnsureDirectory, FailsWhereAFileIsInTheWay)
{
    write_file(path("file"), "x");
    EXPECT_FALSE(runtime::ensure_directory(path("file")));
    EXPECT_FALSE(runtime::ensure_directory(path("file/state")));
    EXPECT_FALSE(runtime::ensure_directory(""));
    EXPECT_EQ(read_file(path("file")), "x");
}

}
}
