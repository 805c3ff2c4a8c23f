#include "runtime/posix/PendingMark.h"

#include <cerrno>
#include <string>
#include <sys/xattr.h>

namespace runtime {

int PendingMark::note(int fd, std::int64_t start, std::int64_t end)
{
    if (m_noted_end == end)
        return 0;
    auto const text = std::to_string(start) + ' ' + std::to_string(end);
    if (::fsetxattr(fd, attribute, text.data(), text.size(), 0) != 0)
        return errno;
    m_noted_end = end;
    return 0;
}

int PendingMark::remove(int fd)
{
    if (m_noted_end < 0)
        return 0;
    if (::fremovexattr(fd, attribute) != 0 && errno != ENODATA)
        return errno;
    m_noted_end = -1;
    return 0;
}

}
