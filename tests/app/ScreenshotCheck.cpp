// Reads a screenshot the game wrote and checks what must be in it:
//
//   screenshot_check FILE --size WxH [--tolerance N] [--colours N] [--region X0,Y0,X1,Y1=R,G,B]...
//
// A region is given in fractions of the picture from its top left corner; every pixel in it must match
// the colour within the tolerance (per channel, default 3). With --colours the picture must hold at least
// that many different colours: it is not blank. Exits 0 when everything matches, 1 with a
// message for each mismatch, 2 for bad arguments.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "PngReader.h"

namespace {

using crownfield::testing::Picture;

// The corners are fractions from 0 to 1, and `text` keeps the argument as typed so that messages
// can name the region.
struct Region {
    std::string text;
    float x0, y0, x1, y1;
    int rgb[3];
};

// A width of 0 means --size was not given, and 0 colours means that check is skipped.
struct Arguments {
    std::string file;
    int width = 0;
    int height = 0;
    int tolerance = 3;
    int colours = 0;
    std::vector<Region> regions;
};

bool ParseRegion(const std::string& text, Region& region) {
    region.text = text;
    char end = 0;
    // The extra %c catches trailing text: "0,0,0.5,0.5=255,0,0" fills exactly 7 fields, while the
    // same with an "x" at the end fills 8 and is refused. The comparisons then keep the corners
    // inside the picture and in the right order.
    return std::sscanf(text.c_str(), "%f,%f,%f,%f=%d,%d,%d%c", &region.x0, &region.y0, &region.x1, &region.y1,
                       &region.rgb[0], &region.rgb[1], &region.rgb[2], &end) == 7 &&
           region.x0 >= 0 && region.y0 >= 0 && region.x1 <= 1 && region.y1 <= 1 && region.x0 < region.x1 &&
           region.y0 < region.y1;
}

bool ParseArguments(int argc, char** argv, Arguments& arguments) {
    if (argc < 2)
        return false;
    arguments.file = argv[1];
    // After the file name, arguments come in pairs of flag and value. The loop stops before a last
    // flag that has no value, and the parity test at the end refuses it.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        char end = 0;
        if (flag == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d%c", &arguments.width, &arguments.height, &end) != 2)
                return false;
        } else if (flag == "--tolerance") {
            arguments.tolerance = std::atoi(value.c_str());
        } else if (flag == "--colours") {
            arguments.colours = std::atoi(value.c_str());
        } else if (flag == "--region") {
            Region region{};
            if (!ParseRegion(value, region))
                return false;
            arguments.regions.push_back(region);
        } else {
            return false;
        }
    }
    // Program name, file and whole pairs make an even count: "screenshot_check a.png --size
    // 640x360" has 4. The width test makes --size compulsory.
    return argc % 2 == 0 && arguments.width > 0;
}

// Compares red, green and blue and leaves alpha out. With a tolerance of 3, a channel of 252
// matches 255 but 251 does not.
bool Matches(const uint8_t* pixel, const int (&rgb)[3], int tolerance) {
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(pixel[channel] - rgb[channel]) > tolerance)
            return false;
    }
    return true;
}

// Reports the first pixel that does not match, and how many do not.
bool CheckRegion(const Picture& picture, const Region& region, int tolerance) {
    // Fractions become pixels by cutting off the remainder, and the right and bottom edges are
    // exclusive. In a picture 640 wide, 0.25 to 0.5 covers columns 160 to 319, and an edge of 1
    // ends at the last column, so Pixel is never asked for one outside.
    const int x0 = static_cast<int>(region.x0 * picture.width);
    const int y0 = static_cast<int>(region.y0 * picture.height);
    const int x1 = static_cast<int>(region.x1 * picture.width);
    const int y1 = static_cast<int>(region.y1 * picture.height);
    int wrong = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* pixel = picture.Pixel(x, y);
            if (Matches(pixel, region.rgb, tolerance))
                continue;
            // Only the first mismatch is printed in full, since a wrong region may hold thousands
            // of pixels; the total follows after the loops.
            if (wrong++ == 0) {
                std::fprintf(stderr, "region %s: pixel (%d, %d) is %d,%d,%d\n", region.text.c_str(), x, y,
                             pixel[0], pixel[1], pixel[2]);
            }
        }
    }
    if (wrong > 0)
        std::fprintf(stderr, "region %s: %d of %d pixels differ\n", region.text.c_str(), wrong,
                     (x1 - x0) * (y1 - y0));
    return wrong == 0;
}

}  // namespace

// Counts different colours over the whole picture, so the cost grows with its size.
bool CheckColours(const Picture& picture, int wanted) {
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* pixel = picture.Pixel(x, y);
            // Packs the colour into one number, 255,128,0 becoming 0xFF8000, so the set can
            // compare it quickly. Alpha is left out: pixels that differ only in transparency count
            // as one colour.
            colours.insert(uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2]);
        }
    }
    if (static_cast<int>(colours.size()) >= wanted)
        return true;
    std::fprintf(stderr, "the picture holds %zu colours, expected at least %d\n", colours.size(), wanted);
    return false;
}

int main(int argc, char** argv) {
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fprintf(stderr,
                     "usage: screenshot_check FILE --size WxH [--tolerance N] [--colours N] "
                     "[--region X0,Y0,X1,Y1=R,G,B]...\n");
        return 2;
    }
    std::string error;
    std::optional<Picture> picture = crownfield::testing::ReadPng(arguments.file, error);
    if (!picture) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    bool ok = true;
    // A wrong size ends the check at once, because the regions are fractions and would fall on
    // other pixels than intended.
    if (picture->width != arguments.width || picture->height != arguments.height) {
        std::fprintf(stderr, "the picture is %dx%d, expected %dx%d\n", picture->width, picture->height,
                     arguments.width, arguments.height);
        return 1;
    }
    // The check stands before `&& ok` so that it runs even after an earlier failure, and one run
    // reports every region that differs. The colour check below does the same.
    for (const Region& region : arguments.regions)
        ok = CheckRegion(*picture, region, arguments.tolerance) && ok;
    if (arguments.colours > 0)
        ok = CheckColours(*picture, arguments.colours) && ok;
    if (ok)
        std::printf("%s: %dx%d, %zu regions match\n", arguments.file.c_str(), picture->width, picture->height,
                    arguments.regions.size());
    return ok ? 0 : 1;
}
