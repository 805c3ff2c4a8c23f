// Paints the program's strip, built from its own form with the Wayland
// desktop's text measurement, through the Wayland desktop's canvas into
// binary PPM files, one a caption:
//   paint_strip SCALE FOLDER CAPTION...
// writes FOLDER/1.ppm for the first caption, and so on; each strip is SCALE
// times its logical size.

#include "ui/Application.h"
#include "ui/wayland/BufferCanvas.h"
#include "ui/wayland/TextRenderer.h"
#include "window/Form1.h"

#include <cstdint>
#include <fstream>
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
    explicit PaintingDesktop(ui::wayland::TextRenderer& text) : m_text(text) { }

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
    ui::wayland::TextRenderer& m_text;
};

void write_ppm(std::string const& path, std::vector<std::uint32_t> const& pixels, int width, int height)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << width << ' ' << height << "\n255\n";
    for (auto const pixel : pixels) {
        char const rgb[] { static_cast<char>(pixel >> 16 & 0xff), static_cast<char>(pixel >> 8 & 0xff), static_cast<char>(pixel & 0xff) };
        file.write(rgb, sizeof rgb);
    }
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}

}

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: paint_strip SCALE FOLDER CAPTION...\n";
        return 2;
    }
    try {
        int const scale = std::stoi(argv[1]);
        std::string const folder = argv[2];
        ui::wayland::TextRenderer text;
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
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * scale) * static_cast<std::size_t>(height * scale));
            ui::wayland::PixelBuffer buffer { pixels.data(), width * scale, height * scale, width * scale };
            ui::wayland::BufferCanvas canvas(buffer, scale, text);
            window->on_paint(canvas, { 0, 0, width, height });
            write_ppm(folder + "/" + std::to_string(i - 2) + ".ppm", pixels, buffer.width, buffer.height);
        }
    } catch (std::exception const& error) {
        std::cerr << "paint_strip: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
