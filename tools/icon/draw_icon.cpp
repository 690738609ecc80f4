// Draws blockhop's installed icons at build time with the icon code that the
// window's icon comes from, so that the menu shows the very picture the
// window carries. It writes the picture at SIZE pixels square as a PNG, with
// libpng, which writes no time or name into it: the same bytes from build to
// build and on every machine. Or it writes the scalable icon as SVG. The SVG
// is not drawn by hand, where it could drift from the game's picture: it is
// traced from the largest picture, one rectangle for each patch of one
// colour, so it shows exactly what the game drew, and rendered at that size
// it gives the very same pixels back.
// Usage: draw_icon SIZE FILE.png
//        draw_icon svg FILE.svg

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <png.h>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "Icon.hpp"

namespace {

// The largest installed picture, which the SVG is traced from.
constexpr int svgSize = 256;

// A pixel's colour as 0xRRGGBB, 8 bits a channel, the way SVG writes it.
using Colour = std::uint32_t;

// Rows of pixels, top to bottom.
using Picture = std::vector<std::vector<Colour>>;

Colour colourAt(ALLEGRO_BITMAP* bitmap, int x, int y) {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
    return Colour{r} << 16 | Colour{g} << 8 | Colour{b};
}

Picture readPicture(ALLEGRO_BITMAP* bitmap) {
    Picture picture(al_get_bitmap_height(bitmap), std::vector<Colour>(al_get_bitmap_width(bitmap)));
    for (std::size_t y = 0; y < picture.size(); ++y) {
        for (std::size_t x = 0; x < picture[y].size(); ++x) {
            picture[y][x] = colourAt(bitmap, static_cast<int>(x), static_cast<int>(y));
        }
    }
    return picture;
}

// Red, green and blue, a byte each, pixel by pixel and row by row: the
// layout libpng's PNG_FORMAT_RGB reads.
std::vector<png_byte> rgbBytes(const Picture& picture) {
    std::vector<png_byte> bytes;
    for (const auto& row : picture) {
        for (const Colour colour : row) {
            bytes.insert(bytes.end(),
                         {static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                          static_cast<png_byte>(colour)});
        }
    }
    return bytes;
}

bool writePng(const Picture& picture, const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.front().size());
    image.height = static_cast<png_uint_32>(picture.size());
    image.format = PNG_FORMAT_RGB;
    const std::vector<png_byte> bytes = rgbBytes(picture);
    const bool written = png_image_write_to_file(&image, path, 0, bytes.data(), 0, nullptr) != 0;
    if (!written) {
        std::cerr << "draw_icon: could not write " << path << ": " << image.message << '\n';
    }
    png_image_free(&image);
    return written;
}

// A rectangle of one colour, in pixels.
struct Patch {
    std::size_t x;
    std::size_t y;
    std::size_t width;
    std::size_t height;
    Colour colour;
};

// Each row is cut into runs of one colour, and a run that repeats the run
// just above it, edges and colour alike, grows that patch by a row: a picture
// of rectangles comes out as a few patches, listed top to bottom.
std::vector<Patch> tracePatches(const Picture& picture) {
    std::vector<Patch> done;
    std::vector<Patch> open;
    for (std::size_t y = 0; y < picture.size(); ++y) {
        const auto& row = picture[y];
        std::vector<Patch> grown;
        for (std::size_t x = 0; x < row.size();) {
            std::size_t end = x;
            while (end < row.size() && row[end] == row[x]) {
                ++end;
            }
            Patch run{x, y, end - x, 1, row[x]};
            for (Patch& above : open) {
                if (above.height > 0 && above.x == run.x && above.width == run.width &&
                    above.colour == run.colour) {
                    run = above;
                    ++run.height;
                    above.height = 0;
                }
            }
            grown.push_back(run);
            x = end;
        }
        for (const Patch& ended : open) {
            if (ended.height > 0) {
                done.push_back(ended);
            }
        }
        open = grown;
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

void writeSvg(const Picture& picture, std::ostream& out) {
    const std::size_t size = picture.size();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 " << size << ' ' << size << "\" shape-rendering=\"crispEdges\">\n";
    for (const Patch& p : tracePatches(picture)) {
        out << "  <rect x=\"" << p.x << "\" y=\"" << p.y << "\" width=\"" << p.width
            << "\" height=\"" << p.height << "\" fill=\"#" << std::hex << std::setfill('0')
            << std::setw(6) << p.colour << std::dec << "\"/>\n";
    }
    out << "</svg>\n";
}

bool writeSvgFile(const Picture& picture, const char* path) {
    std::ofstream out(path, std::ios::binary);
    writeSvg(picture, out);
    out.close();
    if (!out) {
        std::cerr << "draw_icon: could not write " << path << '\n';
    }
    return static_cast<bool>(out);
}

int usage() {
    std::cerr << "usage: draw_icon SIZE FILE.png | draw_icon svg FILE.svg\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return usage();
    }
    const std::string kind = argv[1];
    const bool svg = kind == "svg";
    const int size = svg ? svgSize : std::atoi(argv[1]);
    if (size <= 0) {
        return usage();
    }
    if (!al_init() || !al_init_primitives_addon()) {
        std::cerr << "draw_icon: Allegro did not start\n";
        return 1;
    }
    ALLEGRO_BITMAP* icon = createIcon(size);
    if (icon == nullptr) {
        std::cerr << "draw_icon: no memory for a " << size << "-pixel icon\n";
        return 1;
    }
    const Picture picture = readPicture(icon);
    al_destroy_bitmap(icon);
    const bool written = svg ? writeSvgFile(picture, argv[2]) : writePng(picture, argv[2]);
    return written ? 0 : 1;
}
