/*
 * Passes each read on to the application's backend, so Application must be set before any of them
 * is called.
 */
#include "ui/Screen.h"

#include "ui/Application.h"

namespace ui {

namespace {
TScreen the_screen;
}

TScreen* Screen = &the_screen;

int TScreen::Width() const
{
    return Application->backend().screen().width;
}

int TScreen::Height() const
{
    return Application->backend().screen().height;
}

int TScreen::PixelsPerInch() const
{
    return Application->backend().screen().pixels_per_inch;
}

}
