#pragma once
// The pending mark of a run whose lines are not all out yet: an extended
// attribute on the open file holding "S E", the size before the run and the
// size once every line given so far is out (see TextFile.cpp for its use).
// It keeps what this run recorded, so an unchanged end is not written again.

#include <cstdint>

namespace runtime {

class PendingMark {
public:
    static constexpr char const* attribute = "user.vigia.pending";

    // Records start and end on the file unless it already says so: 0, or the errno.
    int note(int fd, std::int64_t start, std::int64_t end);
    bool noted() const { return m_noted_end >= 0; }
    // Removes the mark this run recorded, if any: 0, or the errno (a mark
    // already gone is no error). A mark that stays is still known as noted.
    int remove(int fd);
    // Forgets the mark without touching the file (a new file is opened).
    void forget() { m_noted_end = -1; }

private:
    std::int64_t m_noted_end { -1 }; // the end recorded, -1 none
};

}
