// Reading a form's stored description: the form's settings, then each
// component in stored order, then the scaling to the screen.

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Timer.h"

#include <type_traits>

namespace ui {

namespace {

// A stored colour, or the desktop's own when it stands for a system colour.
Color desktop_color(Color stored, std::optional<SystemColor> system)
{
    // The stored colour is also used while there is no application to ask for the desktop's.
    if (!system || !Application)
        return stored;
    return Application->backend().system_color(*system).value_or(stored);
}

}

void TForm::load(FormDescription const& description)
{
    SetName(description.name);
    m_position = description.position;
    m_size = description.client;
    m_color = desktop_color(description.color, description.system_color);
    m_font = description.font;
    m_font.color = desktop_color(description.font.color, description.system_font_color);

    for (auto const& component : description.components) {
        std::visit([this](auto const& stored) {
            using Stored = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<Stored, ImageDescription>) {
                auto& image = create_owned<TImage>();
                image.SetName(stored.name);
                image.m_parent = this;
                m_controls.push_back(&image);
                image.SetBounds(stored.bounds);
                if (stored.picture)
                    image.SetPicture(*stored.picture);
                bind_component(stored.name, image);
            } else if constexpr (std::is_same_v<Stored, LabelDescription>) {
                auto& label = create_owned<TLabel>();
                label.SetName(stored.name);
                label.m_parent = this;
                m_controls.push_back(&label);
                label.SetBounds(stored.bounds);
                // Measured again once the whole description is read.
                label.m_caption = stored.caption;
                bind_component(stored.name, label);
            } else {
                auto& timer = create_owned<TTimer>();
                timer.SetName(stored.name);
                if (stored.interval)
                    timer.SetInterval(*stored.interval);
                // Attaching the handler arms the timer.
                timer.SetOnTimer(find_method(stored.on_timer));
                bind_component(stored.name, timer);
            }
        }, component);
    }

    scale(description);
    for (auto* control : m_controls) {
        if (auto* label = dynamic_cast<TLabel*>(control))
            label->adjust_bounds();
    }
}

}
