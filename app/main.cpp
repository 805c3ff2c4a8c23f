// The desktop program: the real backend under the application object.

#include "app/Program.h"
#include "ui/Application.h"
#include "ui/fltk/FltkBackend.h"

#include <clocale>

int main()
{
    std::setlocale(LC_ALL, "");
    auto backend = ui::fltk::FltkBackend::open();
    if (!backend)
        return ui::exit_code_no_display; // open() has said why on standard error
    ui::TApplication application(*backend);
    return vigia::run_program();
}
