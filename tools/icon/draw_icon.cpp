// Draws blockhop's installed icons at build time with the icon code that the
// window's icon comes from, so that the menu shows the very picture the
// window carries. It writes the picture at SIZE pixels square as a PNG,
// which holds no time or name and so is the same from build to build, or the
// scalable icon as SVG. No SVG rasteriser is packaged for every release the
// game supports, so the SVG is not drawn by hand and rendered: it is traced
// from the largest picture, one rectangle for each patch of one colour, and
// shows exactly what the game drew.
// Usage: draw_icon SIZE FILE.png
//        draw_icon svg FILE.svg

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>
#include <zlib.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "Icon.hpp"
#include "Rgb.hpp"

namespace {

// The largest installed picture, which the SVG is traced from.
constexpr int svgSize = 256;

// Rows of pixels, top to bottom.
using Picture = std::vector<std::vector<Rgb>>;

Picture readPicture(ALLEGRO_BITMAP* bitmap) {
    Picture picture(al_get_bitmap_height(bitmap), std::vector<Rgb>(al_get_bitmap_width(bitmap)));
    for (std::size_t y = 0; y < picture.size(); ++y) {
        for (std::size_t x = 0; x < picture[y].size(); ++x) {
            picture[y][x] = rgbAt(bitmap, static_cast<int>(x), static_cast<int>(y));
        }
    }
    return picture;
}

void appendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xff);
    }
}

// A PNG chunk: the length of its data, its type and data, and their CRC.
void writeChunk(std::ostream& out, const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    std::string chunk;
    appendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += typed;
    appendBigEndian(chunk, crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                 static_cast<uInt>(typed.size())));
    out << chunk;
}

// The picture's colours in the order they first appear, row by row: its
// palette. The icons have four, so two bits index one.
std::vector<Rgb> paletteOf(const Picture& picture) {
    std::vector<Rgb> palette;
    for (const auto& row : picture) {
        for (const Rgb& pixel : row) {
            if (std::find(palette.begin(), palette.end(), pixel) == palette.end()) {
                palette.push_back(pixel);
            }
        }
    }
    return palette;
}

// The fewest bits a pixel, of those PNG allows, that index every colour.
int bitsPerIndex(std::size_t colours) {
    int bits = 1;
    while (bits < 8 && colours > (std::size_t{1} << bits)) {
        bits *= 2;
    }
    return bits;
}

// Each row unfiltered: its pixels' palette indices packed into bytes, the
// leftmost pixel in the highest bits.
std::string indexRows(const Picture& picture, const std::vector<Rgb>& palette, int bits) {
    std::string rows;
    for (const auto& row : picture) {
        rows += '\0';
        unsigned packed = 0;
        int filled = 0;
        for (const Rgb& pixel : row) {
            const auto index = std::find(palette.begin(), palette.end(), pixel) - palette.begin();
            packed = (packed << bits) | static_cast<unsigned>(index);
            filled += bits;
            if (filled == 8) {
                rows += static_cast<char>(packed);
                packed = 0;
                filled = 0;
            }
        }
        if (filled > 0) {
            rows += static_cast<char>(packed << (8 - filled));
        }
    }
    return rows;
}

// Deflated as PNG's image chunk wants it, with the settings the icons were
// first written with (ImageMagick's, through libpng), so that they keep their
// bytes: level 7, and a header naming the smallest window that holds the
// rows. Fails only when zlib has no memory.
bool deflateRows(const std::string& rows, std::string& deflated) {
    constexpr int level = 7;
    uLongf size = compressBound(rows.size());
    deflated.assign(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                  reinterpret_cast<const Bytef*>(rows.data()), rows.size(), level) != Z_OK) {
        return false;
    }
    deflated.resize(size);
    int windowBits = 15;
    while (windowBits > 8 && rows.size() <= (std::size_t{1} << (windowBits - 1))) {
        --windowBits;
    }
    // The header's check bits make both of its bytes, read as one number, a multiple of 31.
    const unsigned method = static_cast<unsigned>(windowBits - 8) << 4 | Z_DEFLATED;
    unsigned flags = static_cast<unsigned char>(deflated[1]) & 0xe0U;
    flags |= 31 - (method << 8 | flags) % 31;
    deflated[0] = static_cast<char>(method);
    deflated[1] = static_cast<char>(flags);
    return true;
}

// A palette picture with only the chunks PNG requires.
bool writePng(const Picture& picture, std::ostream& out) {
    const std::vector<Rgb> palette = paletteOf(picture);
    const int bits = bitsPerIndex(palette.size());
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(picture.front().size()));
    appendBigEndian(header, static_cast<std::uint32_t>(picture.size()));
    // Indexed colour, deflate, the one filter method, no interlace.
    header += {static_cast<char>(bits), 3, 0, 0, 0};
    std::string colours;
    for (const Rgb& colour : palette) {
        colours +=
            {static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b)};
    }
    std::string image;
    if (!deflateRows(indexRows(picture, palette, bits), image)) {
        return false;
    }
    out << "\x89PNG\r\n\x1a\n";
    writeChunk(out, "IHDR", header);
    writeChunk(out, "PLTE", colours);
    writeChunk(out, "IDAT", image);
    writeChunk(out, "IEND", "");
    return true;
}

// A rectangle of one colour, in pixels.
struct Patch {
    std::size_t x;
    std::size_t y;
    std::size_t width;
    std::size_t height;
    Rgb colour;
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
            << std::setw(2) << int{p.colour.r} << std::setw(2) << int{p.colour.g} << std::setw(2)
            << int{p.colour.b} << std::dec << "\"/>\n";
    }
    out << "</svg>\n";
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
    std::ofstream out(argv[2], std::ios::binary);
    if (svg) {
        writeSvg(picture, out);
    } else if (!writePng(picture, out)) {
        std::cerr << "draw_icon: no memory to compress a " << size << "-pixel icon\n";
        return 1;
    }
    out.close();
    if (!out) {
        std::cerr << "draw_icon: could not write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
