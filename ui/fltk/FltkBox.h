#pragma once
// A message box with one OK button: caption, text and an optional error
// icon, centred on the primary monitor, laid out for the screen's pixels per
// inch. It opens above every ordinary window without taking the keyboard
// from the one the user types in, and waits for a click on OK; once the user
// has put the focus on it, Enter, Space and Escape answer it, and so does
// the window manager's close request.

#include "ui/Backend.h"

#include <memory>
#include <string>

class Fl_Widget;

namespace ui::fltk {

class BoxWindow;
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
    std::unique_ptr<BoxWindow> m_window;
};

}
