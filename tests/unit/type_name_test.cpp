/*
 * Checks runtime::readable_type_name against a table of mangled names and the text each must give.
 * The inputs from typeid(...).name() cover built-in types, pointers, nested and anonymous scopes,
 * an ABI tag, and templates with type and value arguments. The literal strings at the end are no
 * complete mangled names and must come back unchanged. The types declared before the test exist
 * only to give it names of known shape.
 */
#include "runtime/Exceptions.h"
#include "runtime/TypeName.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Inner adds a level below an unnamed namespace, so the reader has to join three parts.
struct Local {
    struct Inner { };
};

}

namespace outer {
// The tag becomes part of the mangled name; the table expects it back as "[abi:v2]" after the
// type's name.
struct [[gnu::abi_tag("v2")]] Tagged { };
template<typename T>
struct Box { };
}

namespace {

// The names of types as the program's error boxes write them; the same on
// every platform, whichever reader the platform uses.
TEST(ReadableTypeName, WritesTypesAsTheSourceDoes)
{
    struct Case {
        char const* mangled;
        char const* name;
    };
    // The expected texts follow libstdc++: strings live in std::__cxx11 and closing brackets are
    // written "> >". The broken inputs each fail differently: "N3foo" lacks its closing E,
    // "9short" announces nine characters but has five, "S_" refers back to nothing, and "iX" has a
    // letter left over after int.
    Case const cases[] = {
        { typeid(int).name(), "int" },
        { typeid(unsigned long long).name(), "unsigned long long" },
        { typeid(char16_t).name(), "char16_t" },
        { typeid(std::nullptr_t).name(), "decltype(nullptr)" },
        { typeid(char const*).name(), "char const*" },
        { typeid(int const volatile*).name(), "int const volatile*" },
        { typeid(double**).name(), "double**" },
        { typeid(std::bad_alloc).name(), "std::bad_alloc" },
        { typeid(std::length_error).name(), "std::length_error" },
        { typeid(runtime::EInOutError).name(), "runtime::EInOutError" },
        { typeid(Local).name(), "(anonymous namespace)::Local" },
        { typeid(Local::Inner).name(), "(anonymous namespace)::Local::Inner" },
        { typeid(outer::Tagged).name(), "outer::Tagged[abi:v2]" },
        { typeid(std::vector<int>).name(), "std::vector<int, std::allocator<int> >" },
        { typeid(std::string).name(), "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >" },
        { typeid(std::pair<char const*, char const*>).name(), "std::pair<char const*, char const*>" },
        { typeid(outer::Box<outer::Box<int>>).name(), "outer::Box<outer::Box<int> >" },
        { typeid(std::integral_constant<int, -3>).name(), "std::integral_constant<int, -3>" },
        { typeid(std::integral_constant<bool, true>).name(), "std::integral_constant<bool, true>" },
        { typeid(std::map<std::string, outer::Box<std::string>>).name(),
            "std::map<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >, "
            "outer::Box<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >, "
            "std::less<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >, "
            "std::allocator<std::pair<std::__cxx11::basic_string<char, std::char_traits<char>, "
            "std::allocator<char> > const, outer::Box<std::__cxx11::basic_string<char, std::char_traits<char>, "
            "std::allocator<char> > > > > >" },
        // Not names at all: given as they are.
        { "N3foo", "N3foo" },
        { "9short", "9short" },
        { "S_", "S_" },
        { "iX", "iX" },
        { "", "" },
    };
    // The quotes keep the empty input visible in a failure message.
    for (auto const& c : cases)
        EXPECT_EQ(runtime::readable_type_name(c.mangled), c.name) << '"' << c.mangled << '"';
}

}
