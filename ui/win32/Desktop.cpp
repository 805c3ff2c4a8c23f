/*
 * Opens the Windows desktop as the program's backend, owned by the caller.
 */
#include "ui/Desktop.h"

#include "ui/win32/Win32Backend.h"

namespace ui {

std::unique_ptr<Backend> open_desktop()
{
    return win32::Win32Backend::open();
}

}
