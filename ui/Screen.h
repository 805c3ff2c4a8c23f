#pragma once
// The primary display, asked afresh on every read.

namespace ui {

class TScreen {
public:
    int Width() const;
    int Height() const;
    int PixelsPerInch() const;
};

extern TScreen* Screen;

}
