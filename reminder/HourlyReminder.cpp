// One hour after start: note the moment in the log, tell the user to rest,
// and end when the user has read it.

#include "app/Constants.h"
#include "reminder/LogPath.h"
#include "runtime/Clock.h"
#include "runtime/FormatSettings.h"
#include "runtime/TextFile.h"
#include "ui/Application.h"
#include "window/Form1.h"

#include <string>

namespace vigia {

void TForm1::Timer1Timer(ui::TObject*)
{
    runtime::TextFile log(log_path());
    if (!runtime::file_exists(log.path())) {
        // Kept as it is if another copy has made it meanwhile.
        log.create_if_missing();
        log.close();
    }
    log.append();
    // One reading of the clock for both texts, so a line written at
    // midnight cannot pair one day's time with the next day's date.
    auto const now = runtime::now_local();
    auto const& settings = runtime::format_settings();
    log.write_line(runtime::format_time(settings, now) + runtime::format_date(settings, now));
    log.close();

    ui::Application->MessageBox(std::string(reminder_text), std::string(reminder_caption));
    Close();
}

}
