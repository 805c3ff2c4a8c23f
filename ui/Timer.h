#pragma once
// A periodic timer delivered through the application's event loop.
// It fires with a non-zero Interval and a handler set; it is armed afresh
// whenever one of those changes.

#include "ui/Component.h"

#include <cstdint>
#include <functional>

namespace ui {

class TTimer : public TComponent {
public:
    using Handler = std::function<void(TObject* sender)>;

    explicit TTimer(TComponent* owner) : TComponent(owner) { }
    ~TTimer() override;

    unsigned Interval() const { return m_interval; }
    void SetInterval(unsigned milliseconds);
    void SetOnTimer(Handler);

private:
    void update_timer();
    void fire();

    unsigned m_interval { 1000 };
    Handler m_on_timer;
    std::uint64_t m_armed { 0 }; // the timer queue's id, 0 when not armed
};

}
