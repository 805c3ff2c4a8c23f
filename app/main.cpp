// The desktop program: the real backend under the application object.

#include "app/Program.h"
#include "ui/Application.h"
#include "ui/fltk/FltkBackend.h"

#include <clocale>

namespace {
// The exit code when there is no display to show the program on.
constexpr int exit_code_no_display = 1;
}

int main()
{
    std::setlocale(LC_ALL, "");
    auto backend = ui::fltk::FltkBackend::open();
    if (!backend)
        return exit_code_no_display; // open() has said why on standard error
    ui::TApplication application(*backend);
    return vigia::run_program();
}
