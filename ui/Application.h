#pragma once
// The application object: its title, its forms (the first one created is the
// main form), the event loop, termination, message boxes shown through it
// and the reporting of exceptions that escape an event handler.

#include "ui/Backend.h"
#include "ui/TimerQueue.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TForm;

class TApplication {
public:
    explicit TApplication(Backend&);
    ~TApplication();
    TApplication(TApplication const&) = delete;
    TApplication& operator=(TApplication const&) = delete;

    std::string const& Title() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    // The program's icon, shown by the task bar and the main form.
    ui::Icon const* Icon() const { return m_icon ? &*m_icon : nullptr; }
    void SetIcon(ui::Icon icon) { m_icon = std::move(icon); }

    // Creates a form of class T: `reference` points to it as soon as it
    // exists, before its description is read, and is reset to null when
    // the creation fails. The first form created becomes the main form.
    template<class T>
    void CreateForm(T*& reference)
    {
        reference = nullptr;
        auto form = std::make_unique<T>(nullptr);
        reference = form.get();
        try {
            form->load(T::description());
        } catch (...) {
            reference = nullptr;
            throw;
        }
        adopt(std::move(form));
    }
    TForm* MainForm() const { return m_main_form; }

    // Shows the main form and delivers events until Terminate.
    void Run();
    // Asks the loop to end; the running handler goes on to its end first.
    void Terminate() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }
    // Destroys every form (and so stops their timers).
    void DestroyForms();

    // A modal box with one OK button owned by the application: the forms
    // are disabled while it is open and events go on being delivered; they
    // are enabled again when the last box closes, also when showing it throws.
    void MessageBox(std::string const& text, std::string const& caption, BoxIcon = BoxIcon::none);
    // The default reporting of an exception that escaped an event handler.
    void ShowException(std::exception const&);
    // Runs an event handler, reporting whatever escapes it (an EAbort silently).
    void dispatch(std::function<void()> const& handler);

    Backend& backend() { return m_backend; }
    TimerQueue& timers() { return m_timers; }
    // Delivers events until done() says so or the application terminates.
    void process_until(std::function<bool()> const& done);

private:
    class ModalScope;
    void adopt(std::unique_ptr<TForm>);
    void close_requested();
    std::optional<std::int64_t> box_loop_turn();

    Backend& m_backend;
    TimerQueue m_timers;
    std::string m_title;
    std::optional<ui::Icon> m_icon;
    int m_modal_depth { 0 };
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm* m_main_form { nullptr };
    bool m_terminated { false };
};

// The one application object of the process.
extern TApplication* Application;

}
