#include "ui/Application.h"

#include "runtime/ErrorOutput.h"
#include "runtime/Exceptions.h"
#include "runtime/FormatSettings.h"
#include "ui/Form.h"

#include <limits>

namespace ui {

TApplication* Application = nullptr;

TApplication::TApplication(Backend& backend)
    : m_backend(backend)
{
    Application = this;
    m_backend.on_close_request = [this] { close_requested(); };
    m_backend.on_settings_changed = [] { runtime::reload_format_settings(); };
    m_backend.on_box_loop_turn = [this] { return box_loop_turn(); };
}

TApplication::~TApplication()
{
    // The forms go while the callbacks and the global pointer still stand. The callbacks are
    // cleared next because they hold this object's address and the backend is only referenced
    // here.
    DestroyForms();
    m_backend.on_close_request = nullptr;
    m_backend.on_settings_changed = nullptr;
    m_backend.on_box_loop_turn = nullptr;
    // A later application may have taken over the pointer; then it is left alone.
    if (Application == this)
        Application = nullptr;
}

// Takes ownership; the first form adopted becomes the main one, which Run shows and close requests
// go to.
void TApplication::adopt(std::unique_ptr<TForm> form)
{
    if (!m_main_form)
        m_main_form = form.get();
    m_forms.push_back(std::move(form));
}

void TApplication::DestroyForms()
{
    // Cleared first, so that a close request during the destruction cannot reach a form already
    // gone.
    m_main_form = nullptr;
    // Newest first, which leaves the main form until last.
    while (!m_forms.empty())
        m_forms.pop_back();
}

void TApplication::Run()
{
    if (m_main_form)
        m_main_form->Show();
    process_until([] { return false; });
}

void TApplication::process_until(std::function<bool()> const& done)
{
    while (!m_terminated && !done()) {
        auto const now = m_backend.now_ms();
        auto const due = m_timers.next_due();
        if (due && *due <= now) {
            // Native events first, without sleeping, then one timer event.
            m_backend.wait(now);
            // The native events just handled may have ended the loop, for instance by answering
            // the box; no timer may fire after that.
            if (m_terminated || done())
                break;
            m_timers.deliver_one(m_backend.now_ms());
        } else {
            // Sleeps until the next timer at the latest, or without limit when none is armed.
            m_backend.wait(due ? *due : std::numeric_limits<std::int64_t>::max());
        }
    }
}

// Delivers at most one due timer, then gives the time of the next, or the largest value when there
// is none. An empty result means the application has terminated, perhaps in that very timer's
// handler.
std::optional<std::int64_t> TApplication::box_loop_turn()
{
    if (m_terminated)
        return std::nullopt;
    auto const due = m_timers.next_due();
    if (due && *due <= m_backend.now_ms()) {
        m_timers.deliver_one(m_backend.now_ms());
        if (m_terminated)
            return std::nullopt;
    }
    return m_timers.next_due().value_or(std::numeric_limits<std::int64_t>::max());
}

// The forms are disabled while a box is open; the last box to close, by
// whatever way out, enables them again.
class TApplication::ModalScope {
public:
    explicit ModalScope(TApplication& application)
        : m_application(application)
    {
        for (auto const& form : m_application.m_forms)
            form->set_enabled(false);
        ++m_application.m_modal_depth;
    }
    ~ModalScope()
    {
        // With a box opened over another, closing the inner one takes the depth from 2 to 1 and
        // the forms stay disabled.
        if (--m_application.m_modal_depth > 0)
            return;
        for (auto const& form : m_application.m_forms)
            form->set_enabled(true);
    }
    ModalScope(ModalScope const&) = delete;
    ModalScope& operator=(ModalScope const&) = delete;

private:
    TApplication& m_application;
};

void TApplication::MessageBox(std::string const& text, std::string const& caption, BoxIcon icon)
{
    // Declared before the box, so it is destroyed after it: the box is gone before the forms are
    // enabled, also when open_box throws.
    ModalScope const modal(*this);
    auto box = m_backend.open_box({ caption, text, icon, true });
    process_until([&] { return box->answered(); });
}

void TApplication::ShowException(std::exception const& exception)
{
    // The box shows the message alone; standard error also says which file.
    auto const* io_error = dynamic_cast<runtime::EInOutError const*>(&exception);
    if (io_error && !io_error->path().empty())
        runtime::write_error_line({ m_title, io_error->path(), exception.what() });
    else
        runtime::write_error_line({ m_title, exception.what() });
    MessageBox(runtime::with_full_stop(exception.what()), m_title, BoxIcon::error);
}

void TApplication::dispatch(std::function<void()> const& handler)
{
    // An exception thrown by ShowException itself, as when its box cannot be opened, is not caught
    // here and goes on to the caller.
    try {
        handler();
    } catch (runtime::EAbort const&) {
        // Stopped on purpose: nothing to report.
    } catch (std::exception const& exception) {
        ShowException(exception);
    } catch (...) {
        ShowException(runtime::Exception(runtime::describe_current_exception().message));
    }
}

void TApplication::close_requested()
{
    if (m_main_form)
        m_main_form->Close();
    else
        Terminate();
}

}
