// Paints the program's strip, built from its own form with the Wayland
// desktop's text measurement, through the Wayland desktop's canvas into
// binary PPM files, one a caption:
//   paint_strip SCALE FOLDER CAPTION...
// writes FOLDER/1.ppm for the first caption, and so on; each strip is SCALE
// (whole, or a decimal fraction such as 1.5) times its logical size, to the
// nearest pixel.

#include "ui/Application.h"
#include "ui/paint/BufferCanvas.h"
#include "ui/paint/TextRenderer.h"
#include "window/Form1.h"
#include "scale_argument.h"
#include "write_ppm.h"


#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keeps what the form asks of its window, to paint it on demand.
class PaintedWindow final : public ui::NativeWindow {
public:
    ui::Point position() const override { return {}; }
    void move(ui::Point) override { }
    void resize(ui::Extent) override { }
    void show() override { }
    void hide() override { }
    void set_enabled(bool) override { }
    void invalidate(ui::Rect) override { }
};

// A desktop that measures text as the Wayland desktop does and never waits.
class PaintingDesktop final : public ui::Backend {
public:
    explicit PaintingDesktop(ui::paint::TextRenderer& text) : m_text(text) { }

    std::int64_t now_ms() override { return 0; }
    void wait(std::int64_t) override { }
    ui::ScreenInfo screen() override { return { 1024, 768, 96 }; }
    ui::Extent measure(ui::Font const& font, std::string_view text) override { return m_text.measure(font, text); }
    std::unique_ptr<ui::NativeWindow> create_window(ui::WindowRequest const&) override
    {
        auto window = std::make_unique<PaintedWindow>();
        window_made = window.get();
        return window;
    }
    std::unique_ptr<ui::NativeBox> open_box(ui::BoxRequest const& request) override
    {
        throw std::runtime_error("a box opened: " + request.text);
    }

    PaintedWindow* window_made { nullptr };

private:
    ui::paint::TextRenderer& m_text;
};

}

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: paint_strip SCALE FOLDER CAPTION...\n";
        return 2;
    }
    try {
        auto const scale = scale_argument(argv[1]);
        std::string const folder = argv[2];
        ui::paint::TextRenderer text;
        PaintingDesktop desktop(text);
        ui::TApplication application(desktop);
        application.CreateForm(vigia::Form1);
        vigia::Form1->Show();
        auto* window = desktop.window_made;
        if (!window || !window->on_paint)
            throw std::runtime_error("the form made no window to paint");
        for (int i = 3; i < argc; ++i) {
            vigia::Form1->Label1->SetCaption(argv[i]);
            int const width = vigia::Form1->ClientWidth();
            int const height = vigia::Form1->ClientHeight();
            auto const size = scale.pixels(ui::Extent { width, height });
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
            ui::paint::PixelBuffer buffer { pixels.data(), size.width, size.height, size.width };
            ui::paint::BufferCanvas canvas(buffer, scale, text);
            window->on_paint(canvas, { 0, 0, width, height });
            write_ppm(folder + "/" + std::to_string(i - 2) + ".ppm", buffer);
        }
    } catch (std::exception const& error) {
        std::cerr << "paint_strip: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
