#include "runtime/AppendLine.h"

#include "runtime/TextFile.h"

namespace runtime {

void append_line(std::string const& path, std::function<std::string()> const& make_line)
{
    TextFile file(path);
    if (!file_exists(file.path())) {
        // Kept as it is if another copy has made it meanwhile.
        file.create_if_missing();
        file.close();
    }
    file.append();
    file.write_line(make_line());
    file.close();
}

void append_line(std::string const& path, std::string_view line)
{
    append_line(path, [line] { return std::string(line); });
}

}
