// The lines' way to the file, the same on every system: through the buffer,
// which goes out each time it fills and at the close.

#include "runtime/TextFile.h"

#include "runtime/Exceptions.h"

#include <algorithm>

namespace runtime {

void TextFile::write_line(std::string_view text)
{
    if (m_fd < 0)
        throw EInOutError(runtime_error_code::file_not_open, m_path);
    auto const bytes = in_file_encoding(text);
    m_end_of_lines += static_cast<std::int64_t>(bytes.size() + line_end.size());
    put(bytes);
    put(line_end);
}

void TextFile::put(std::string_view bytes)
{
    while (!bytes.empty()) {
        auto const room = std::min(bytes.size(), buffer_size - m_buffered);
        std::copy_n(bytes.data(), room, m_buffer + m_buffered);
        m_buffered += room;
        bytes.remove_prefix(room);
        if (m_buffered == buffer_size)
            flush();
    }
}

}
