#pragma once
// A message box with one OK button: caption, text and an optional error
// icon, centred on the primary monitor. Enter, Space and Escape answer it,
// and so does the window manager's close request.

#include "ui/Backend.h"

#include <memory>
#include <string>

class Fl_Widget;
class Fl_Window;

namespace ui::fltk {

class FltkScreen;

class FltkBox final : public NativeBox {
public:
    FltkBox(BoxRequest const&, FltkScreen const&);
    ~FltkBox() override;

    bool answered() const override { return m_answered; }

private:
    static void on_answer(Fl_Widget*, void* self);

    std::string m_caption; // FLTK keeps these pointers
    std::string m_text;
    bool m_answered { false };
    std::unique_ptr<Fl_Window> m_window;
};

}
