// Paints a message box as the Wayland desktop draws it into a binary PPM
// file, and prints where its body lies ("LEFT TOP WIDTH HEIGHT", in the
// file's pixels):
//   paint_box PIXELS-PER-INCH SCALE LOOK FILE CAPTION TEXT [error]
// SCALE is whole, or a decimal fraction such as 1.5 (the box is then its
// logical size times SCALE, to the nearest pixel); LOOK is "up", "pressed",
// "focused" or "pressed-focused"; "error" gives the box the error icon.

#include "ui/paint/BoxPicture.h"
#include "ui/paint/TextRenderer.h"
#include "scale_argument.h"
#include "write_ppm.h"


#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 7 && argc != 8) {
        std::cerr << "usage: paint_box PIXELS-PER-INCH SCALE LOOK FILE CAPTION TEXT [error]\n";
        return 2;
    }
    try {
        int const pixels_per_inch = std::stoi(argv[1]);
        auto const scale = scale_argument(argv[2]);
        std::string const look = argv[3];
        std::string const path = argv[4];
        bool const error = argc == 8 && std::string(argv[7]) == "error";
        ui::BoxRequest const request { argv[5], argv[6], error ? ui::BoxIcon::error : ui::BoxIcon::none, true };

        ui::paint::TextRenderer text;
        ui::paint::BoxPicture const box(request, text, pixels_per_inch);
        auto const size = scale.pixels(box.size());
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
        ui::paint::PixelBuffer buffer { pixels.data(), size.width, size.height, size.width };
        box.paint(buffer, scale, look.starts_with("pressed"), look.ends_with("focused"));

        write_ppm(path, buffer);
        auto const body = scale.pixels(box.body());
        std::cout << body.left << ' ' << body.top << ' ' << body.width << ' ' << body.height << '\n';
    } catch (std::exception const& failure) {
        std::cerr << "paint_box: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
