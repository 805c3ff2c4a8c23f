#pragma once
// The main window: a thin borderless strip with the clock picture and one
// line of text, and the four timers whose handlers are the program's
// behaviours (each defined in reminder/, a file a behaviour).

#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Timer.h"

#include <optional>

namespace vigia {

class TForm1 : public ui::TForm {
public:
    explicit TForm1(ui::TComponent* owner) : ui::TForm(owner) { }

    // Published fields, bound by name when the description is read.
    ui::TTimer* Timer1 { nullptr };
    ui::TImage* fundo { nullptr };
    ui::TLabel* Label1 { nullptr };
    ui::TTimer* timeranda { nullptr };
    ui::TTimer* timertempo { nullptr };
    ui::TTimer* Timerpagina { nullptr };

    // Published handlers.
    void Timer1Timer(ui::TObject* sender);      // hourly reminder and log
    void timerandaTimer(ui::TObject* sender);   // edge crawl
    void timertempoTimer(ui::TObject* sender);  // elapsed-time counter
    void TimerpaginaTimer(ui::TObject* sender); // caption rotation

    static ui::FormDescription const& description();

    // The edge crawl's latest step: where the strip stood and where it was
    // asked to go. The desktop's answer is read on the next tick.
    struct CrawlStep {
        ui::Point from;
        ui::Point to;
    };
    std::optional<CrawlStep> last_crawl_step;

protected:
    void bind_component(std::string_view name, ui::TComponent&) override;
    ui::TTimer::Handler find_method(std::string_view name) override;
};

// The main window once created; the behaviours reach the window through it.
extern TForm1* Form1;

}
