/*
 * Opens the FLTK backend; null when no display can be reached.
 */
#include "ui/Desktop.h"

#include "ui/fltk/FltkBackend.h"

namespace ui {

std::unique_ptr<Backend> open_desktop()
{
    return fltk::FltkBackend::open();
}

}
