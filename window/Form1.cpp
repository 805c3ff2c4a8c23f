#include "window/Form1.h"

#include "runtime/Exceptions.h"

#include <array>
#include <string>

namespace vigia {

TForm1* Form1 = nullptr;

namespace {

// The published fields and methods, by name.
struct PublishedField {
    std::string_view name;
    void (*bind)(TForm1&, ui::TComponent&);
};

// The field is a template argument, so each instantiation is a plain function the table can point
// to. The reference cast throws std::bad_cast if the component is not a T.
template<class T, T* TForm1::*field>
void bind_to(TForm1& form, ui::TComponent& component)
{
    form.*field = &dynamic_cast<T&>(component);
}

constexpr std::array published_fields {
    PublishedField { "Timer1", bind_to<ui::TTimer, &TForm1::Timer1> },
    PublishedField { "fundo", bind_to<ui::TImage, &TForm1::fundo> },
    PublishedField { "Label1", bind_to<ui::TLabel, &TForm1::Label1> },
    PublishedField { "timeranda", bind_to<ui::TTimer, &TForm1::timeranda> },
    PublishedField { "timertempo", bind_to<ui::TTimer, &TForm1::timertempo> },
    PublishedField { "Timerpagina", bind_to<ui::TTimer, &TForm1::Timerpagina> },
};

struct PublishedMethod {
    std::string_view name;
    void (TForm1::*method)(ui::TObject*);
};

constexpr std::array published_methods {
    PublishedMethod { "Timer1Timer", &TForm1::Timer1Timer },
    PublishedMethod { "timerandaTimer", &TForm1::timerandaTimer },
    PublishedMethod { "timertempoTimer", &TForm1::timertempoTimer },
    PublishedMethod { "TimerpaginaTimer", &TForm1::TimerpaginaTimer },
};

}

void TForm1::bind_component(std::string_view name, ui::TComponent& component)
{
    for (auto const& field : published_fields) {
        if (field.name == name) {
            field.bind(*this, component);
            return;
        }
    }
}

ui::TTimer::Handler TForm1::find_method(std::string_view name)
{
    for (auto const& published : published_methods) {
        if (published.name == name)
            // The table's entry, not a copy of its method: small enough for
            // the handler to hold without allocating at every call.
            return [this, entry = &published](ui::TObject* sender) { (this->*entry->method)(sender); };
    }
    throw runtime::Exception("Method " + std::string(name) + " not found");
}

}
