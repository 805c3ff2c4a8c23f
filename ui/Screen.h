#pragma once
// The primary display, asked of the backend on every read: its size may
// change between two reads.

namespace ui {

class TScreen {
public:
    int Width() const;
    int Height() const;
    int PixelsPerInch() const;
};

extern TScreen* Screen;

}
