// The desktop program: the platform's desktop under the application object.

#include "app/Program.h"
#include "ui/Application.h"
#include "ui/Desktop.h"

#include <clocale>

int main()
{
    std::setlocale(LC_ALL, "");
    auto backend = ui::open_desktop();
    if (!backend)
        return ui::exit_code_no_display; // open_desktop() has said why
    ui::TApplication application(*backend);
    return vigia::run_program();
}
