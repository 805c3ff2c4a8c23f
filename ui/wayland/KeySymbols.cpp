#include "ui/wayland/KeySymbols.h"

#include <cctype>
#include <charconv>
#include <linux/input-event-codes.h>
#include <utility>

namespace ui::wayland {

namespace {

// An XKB keycode is the evdev code plus this.
constexpr std::uint32_t xkb_code_offset = 8;

// The keys the program looks for, where no keymap says otherwise.
std::map<std::uint32_t, std::string> const standard_keys {
    { KEY_ESC, "Escape" },
    { KEY_ENTER, "Return" },
    { KEY_SPACE, "space" },
    { KEY_KPENTER, "KP_Enter" },
};

// Reads the text left to right, a token at a time: names in angle
// brackets, words, numbers, and single characters.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool done()
    {
        skip_space();
        return m_at >= m_text.size();
    }
    char peek()
    {
        skip_space();
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }
    void skip() { ++m_at; }
    bool take(char wanted)
    {
        if (peek() != wanted)
            return false;
        ++m_at;
        return true;
    }
    // A name in angle brackets, without them; empty when there is none here.
    std::string_view key_name()
    {
        if (peek() != '<')
            return {};
        auto const end = m_text.find('>', m_at);
        if (end == std::string_view::npos)
            return {};
        auto const name = m_text.substr(m_at + 1, end - m_at - 1);
        m_at = end + 1;
        return name;
    }
    // A run of letters, digits and underscores.
    std::string_view word()
    {
        skip_space();
        auto const start = m_at;
        while (m_at < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_'))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }
    // What is before the previous token, ignoring spaces.
    char before(std::size_t position) const
    {
        while (position > 0 && std::isspace(static_cast<unsigned char>(m_text[position - 1])))
            --position;
        return position > 0 ? m_text[position - 1] : '\0';
    }
    std::size_t position() const { return m_at; }

private:
    void skip_space()
    {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }

    std::string_view m_text;
    std::size_t m_at { 0 };
};

std::uint32_t number(std::string_view digits)
{
    std::uint32_t value = 0;
    auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc {} && end == digits.data() + digits.size() ? value : 0;
}

// The first symbol of a key's definition, the scanner just past its "{":
// the first item of the first list of symbols ("[" after "{", "=" or ",").
std::string_view first_symbol(Scanner& scanner)
{
    int depth = 1;
    while (!scanner.done() && depth > 0) {
        char const next = scanner.peek();
        if (next == '[' && std::string_view("{=,").find(scanner.before(scanner.position())) != std::string_view::npos) {
            scanner.skip();
            return scanner.word();
        }
        if (next == '{')
            ++depth;
        if (next == '}')
            --depth;
        scanner.skip();
    }
    return {};
}

}

KeySymbols::KeySymbols()
    : m_symbols(standard_keys)
{
}

void KeySymbols::reset()
{
    m_symbols = standard_keys;
}

bool KeySymbols::read(std::string_view keymap)
{
    // "<NAME> = 36;" numbers a key; "alias <A> = <B>;" names it again;
    // "key <NAME> { ... [ Return ] ... };" gives its symbols.
    std::map<std::string_view, std::uint32_t> codes;
    std::map<std::string_view, std::string_view> aliases;
    std::map<std::string_view, std::string_view> symbols;
    Scanner scanner(keymap.substr(0, keymap.find('\0')));
    while (!scanner.done()) {
        if (scanner.peek() == '<') {
            auto const name = scanner.key_name();
            if (name.empty())
                break;
            if (scanner.take('='))
                codes[name] = number(scanner.word());
            continue;
        }
        auto const word = scanner.word();
        if (word.empty()) {
            scanner.skip();
        } else if (word == "alias") {
            auto const alias = scanner.key_name();
            if (scanner.take('='))
                aliases[alias] = scanner.key_name();
        } else if (word == "key") {
            auto const name = scanner.key_name();
            if (!name.empty() && scanner.take('{'))
                symbols[name] = first_symbol(scanner);
        }
    }

    std::map<std::uint32_t, std::string> read_symbols;
    for (auto const& [name, symbol] : symbols) {
        auto const real = aliases.contains(name) ? aliases[name] : name;
        auto const code = codes.find(real);
        if (code != codes.end() && code->second >= xkb_code_offset && !symbol.empty())
            read_symbols[code->second - xkb_code_offset] = std::string(symbol);
    }
    if (read_symbols.empty())
        return false;
    m_symbols = std::move(read_symbols);
    return true;
}

std::string_view KeySymbols::symbol(std::uint32_t code) const
{
    auto const found = m_symbols.find(code);
    return found == m_symbols.end() ? std::string_view {} : std::string_view(found->second);
}

}
