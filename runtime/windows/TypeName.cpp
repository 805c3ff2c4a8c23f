// Reads the names the compiler records for types (the C++ ABI's mangled
// names) with a reader of our own: the C++ library's general demangler is a
// large part of a small program. It reads what exception types are made of:
// classes in namespaces and classes, the standard library's abbreviations
// and back-references, template arguments (types, and integer and bool
// values), ABI tags, anonymous namespaces, the fundamental types, pointers,
// references and const/volatile; and writes them the way that demangler
// does ("std::vector<int, std::allocator<int> >", "char const*"). Any other
// name (function and array types, local classes) is given as it is.

#include "runtime/TypeName.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace runtime {

namespace {

struct Code {
    char code;
    char const* text;
};

constexpr Code fundamental_types[] = {
    { 'v', "void" }, { 'w', "wchar_t" }, { 'b', "bool" }, { 'c', "char" }, { 'a', "signed char" },
    { 'h', "unsigned char" }, { 's', "short" }, { 't', "unsigned short" }, { 'i', "int" },
    { 'j', "unsigned int" }, { 'l', "long" }, { 'm', "unsigned long" }, { 'x', "long long" },
    { 'y', "unsigned long long" }, { 'n', "__int128" }, { 'o', "unsigned __int128" }, { 'f', "float" },
    { 'd', "double" }, { 'e', "long double" }, { 'g', "__float128" }, { 'z', "..." },
};
// After a 'D'.
constexpr Code more_fundamental_types[] = {
    { 'i', "char32_t" }, { 's', "char16_t" }, { 'u', "char8_t" }, { 'n', "decltype(nullptr)" },
};
// After an 'S': the standard library's abbreviations.
constexpr Code standard_abbreviations[] = {
    { 'a', "std::allocator" }, { 'b', "std::basic_string" }, { 's', "std::string" },
    { 'i', "std::istream" }, { 'o', "std::ostream" }, { 'd', "std::iostream" },
};
// Integer template arguments: the type's code and the suffix the value takes.
constexpr Code integer_suffixes[] = {
    { 'i', "" }, { 'j', "u" }, { 'l', "l" }, { 'm', "ul" }, { 'x', "ll" }, { 'y', "ull" },
};

constexpr std::string_view anonymous_namespace_prefix = "_GLOBAL__N";
constexpr std::string_view anonymous_namespace = "(anonymous namespace)";
constexpr int substitution_base = 36;

template<std::size_t N>
char const* find(Code const (&table)[N], char code)
{
    for (auto const& entry : table)
        if (entry.code == code)
            return entry.text;
    return nullptr;
}

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) { }

    // The whole text as one type; false when it is not one this reader knows.
    bool read(std::string& name)
    {
        name = type();
        return !m_failed && m_at == m_text.size();
    }

private:
    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    char next() { return m_at < m_text.size() ? m_text[m_at++] : '\0'; }
    std::string fail()
    {
        m_failed = true;
        return {};
    }
    std::string remember(std::string name)
    {
        m_substitutions.push_back(name);
        return name;
    }

    std::string type()
    {
        if (m_failed)
            return {};
        char const code = peek();
        if (auto const* text = find(fundamental_types, code)) {
            ++m_at;
            return text;
        }
        switch (code) {
        case 'D': {
            ++m_at;
            auto const* text = find(more_fundamental_types, next());
            return text ? std::string(text) : fail();
        }
        case 'P':
            ++m_at;
            return remember(type() + "*");
        case 'R':
            ++m_at;
            return remember(type() + "&");
        case 'O':
            ++m_at;
            return remember(type() + "&&");
        case 'r':
        case 'V':
        case 'K':
            return qualified_type();
        case 'N':
            return nested_name();
        case 'S':
            return standard_or_substituted_name();
        default:
            if (code >= '0' && code <= '9')
                return plain_name();
            return fail();
        }
    }

    // [r][V][K] type, written "type const volatile restrict".
    std::string qualified_type()
    {
        bool const is_restrict = peek() == 'r' && ++m_at;
        bool const is_volatile = peek() == 'V' && ++m_at;
        bool const is_const = peek() == 'K' && ++m_at;
        std::string name = type();
        if (is_const)
            name += " const";
        if (is_volatile)
            name += " volatile";
        if (is_restrict)
            name += " restrict";
        return remember(name);
    }

    // N prefix... E: each prefix is remembered.
    std::string nested_name()
    {
        ++m_at;
        std::string name;
        while (!m_failed && peek() != 'E') {
            char const code = peek();
            if (code == 'S' && name.empty()) {
                ++m_at;
                if (peek() == 't') {
                    ++m_at;
                    name = "std";
                } else {
                    name = substitution();
                }
                continue;
            }
            if (code == 'I')
                name += template_arguments();
            else if (code >= '0' && code <= '9')
                name = name.empty() ? unqualified_name() : name + "::" + unqualified_name();
            else
                return fail();
            remember(name);
        }
        if (next() != 'E' || name.empty())
            return fail();
        return name;
    }

    // St name [template arguments], or a substitution [template arguments].
    std::string standard_or_substituted_name()
    {
        ++m_at;
        if (peek() == 't') {
            ++m_at;
            return template_name("std::" + unqualified_name());
        }
        std::string name = substitution();
        if (peek() == 'I')
            return remember(name + template_arguments());
        return name;
    }

    std::string plain_name() { return template_name(unqualified_name()); }

    // A name, with its template arguments when it has some: both remembered.
    std::string template_name(std::string name)
    {
        remember(name);
        if (peek() != 'I')
            return name;
        return remember(name + template_arguments());
    }

    // S_, S<base 36>_ or one of the library's abbreviations (the S read).
    std::string substitution()
    {
        if (auto const* text = find(standard_abbreviations, peek())) {
            ++m_at;
            return text;
        }
        std::size_t index = 0;
        if (peek() != '_') {
            std::size_t number = 0;
            while (peek() != '_') {
                char const digit = next();
                if (digit >= '0' && digit <= '9')
                    number = number * substitution_base + static_cast<std::size_t>(digit - '0');
                else if (digit >= 'A' && digit <= 'Z')
                    number = number * substitution_base + static_cast<std::size_t>(digit - 'A' + 10);
                else
                    return fail();
            }
            index = number + 1;
        }
        ++m_at;
        if (index >= m_substitutions.size())
            return fail();
        return m_substitutions[index];
    }

    // <length>name, then its ABI tags (B<length>tag) as "[abi:tag]".
    std::string unqualified_name()
    {
        std::string name = source_name();
        if (name.starts_with(anonymous_namespace_prefix))
            name = anonymous_namespace;
        while (!m_failed && peek() == 'B') {
            ++m_at;
            name += "[abi:" + source_name() + "]";
        }
        return name;
    }

    std::string source_name()
    {
        std::size_t length = 0;
        if (peek() < '1' || peek() > '9')
            return fail();
        while (peek() >= '0' && peek() <= '9')
            length = length * 10 + static_cast<std::size_t>(next() - '0');
        if (length > m_text.size() - m_at)
            return fail();
        std::string name(m_text.substr(m_at, length));
        m_at += length;
        return name;
    }

    // I argument... E, written "<a, b>" ("> >" when the last one ends in '>').
    std::string template_arguments()
    {
        ++m_at;
        std::string text = "<";
        bool first = true;
        while (!m_failed && peek() != 'E') {
            if (!first)
                text += ", ";
            first = false;
            text += peek() == 'L' ? literal() : type();
        }
        if (next() != 'E' || first)
            return fail();
        if (text.back() == '>')
            text += ' ';
        return text + ">";
    }

    // L type value E: integers and bools.
    std::string literal()
    {
        ++m_at;
        char const code = next();
        std::string value;
        if (peek() == 'n') {
            ++m_at;
            value = "-";
        }
        std::size_t const digits = m_at;
        while (peek() >= '0' && peek() <= '9')
            ++m_at;
        if (m_at == digits || next() != 'E')
            return fail();
        value += m_text.substr(digits, m_at - 1 - digits);
        if (code == 'b' && (value == "0" || value == "1"))
            return value == "1" ? "true" : "false";
        auto const* suffix = find(integer_suffixes, code);
        return suffix ? value + suffix : fail();
    }

    std::string_view m_text;
    std::size_t m_at { 0 };
    bool m_failed { false };
    std::vector<std::string> m_substitutions;
};

}

std::string readable_type_name(char const* mangled)
{
    std::string name;
    Reader reader(mangled);
    return reader.read(name) ? name : std::string(mangled);
}

}
