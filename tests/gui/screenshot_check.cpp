// Looks at a screenshot of the game the way a tester would: is there a picture at all, is the
// sky above the ground, is the UI where it belongs. Regions are given on the 1280 x 720
// reference canvas and scaled to the picture; after --fit they are placed as the UI is, the
// canvas scaled to fit the picture and centred (a 4:3 window has bands above and below it).
//   tb_screenshot_check SHOT.png [--fit] [--not-blank] [--sky-above-ground]
//     [--color R,G,B,TOLERANCE,X,Y,W,H,FRACTION]   that share of the region is near the colour
//     [--at-most R,G,B,TOLERANCE,X,Y,W,H,FRACTION] no more than that share is (what must be gone)
//     [--bright X,Y,W,H,COUNT]                     at least COUNT near-white pixels (labels)
//     [--warm X,Y,W,H,COUNT]                       at least COUNT strongly red pixels (lamps)
//     [--differs OTHER.png,FRACTION]               that share of pixels differs from another shot
//     [--differs-in OTHER.png,X,Y,W,H,FRACTION]    the same within a region
//     [--alike OTHER.png,FRACTION]                 no more than that share differs (the same picture)
// Exit status 0 when every check holds; each failure is printed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/png_image.h"

using tb::render::Image;

namespace {

std::vector<double> numbers(const std::string& s) {
    std::vector<double> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(std::stod(part));
    return out;
}

struct Region {
    int x0, y0, x1, y1;
};

// A region of the reference canvas in the picture's pixels; `fit` places it as the UI is.
Region region(const Image& img, double x, double y, double w, double h, bool fit) {
    double sx = img.width / 1280.0, sy = img.height / 720.0;
    double ox = 0, oy = 0;
    if (fit) {
        sx = sy = std::min(sx, sy);
        ox = (img.width - 1280.0 * sx) / 2, oy = (img.height - 720.0 * sy) / 2;
    }
    auto clampX = [&](double v) { return std::max(0, std::min(img.width, int(v))); };
    auto clampY = [&](double v) { return std::max(0, std::min(img.height, int(v))); };
    return {clampX(ox + x * sx), clampY(oy + y * sy), clampX(ox + (x + w) * sx), clampY(oy + (y + h) * sy)};
}

template <class F>
long count(const Image& img, Region r, F&& test) {
    long n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) n += test(img.pixel(x, y));
    return n;
}

bool notBlank(const Image& img) {
    std::set<int> colours;
    double sum = 0, sum2 = 0;
    long n = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const uint8_t* p = img.pixel(x, y);
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            sum += l, sum2 += l * l, ++n;
        }
    double mean = sum / double(n), sd = std::sqrt(std::max(0.0, sum2 / double(n) - mean * mean));
    std::printf("  %zu colours, luminance %.1f +- %.1f\n", colours.size(), mean, sd);
    return colours.size() >= 32 && sd > 8;
}

std::array<double, 3> meanColour(const Image& img, Region r) {
    std::array<double, 3> m{};
    long n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x, ++n)
            for (int c = 0; c < 3; ++c) m[size_t(c)] += img.pixel(x, y)[c];
    for (double& v : m) v /= double(std::max(1L, n));
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SHOT.png [checks...]\n", argv[0]);
        return 2;
    }
    Image img;
    std::string error;
    if (!tb::render::readPng(argv[1], img, error)) {
        std::fprintf(stderr, "FAIL cannot read %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::printf("%s: %d x %d\n", argv[1], img.width, img.height);
    int failures = 0;
    bool fit = false;
    auto verdict = [&](bool ok, const std::string& what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
        failures += !ok;
    };
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--fit") {
            fit = true;
        } else if (a == "--not-blank") {
            verdict(notBlank(img), "the picture is not blank");
        } else if (a == "--sky-above-ground") {
            auto top = meanColour(img, region(img, 0, 0, 1280, 60, fit));
            auto bottom = meanColour(img, region(img, 0, 640, 1280, 80, fit));
            double d =
                std::fabs(top[0] - bottom[0]) + std::fabs(top[1] - bottom[1]) + std::fabs(top[2] - bottom[2]);
            double blueness = top[2] - (top[0] + top[1]) / 2;
            std::printf("  top %.0f,%.0f,%.0f bottom %.0f,%.0f,%.0f\n", top[0], top[1], top[2], bottom[0],
                        bottom[1], bottom[2]);
            verdict(d > 30 && blueness > 10, "a bluish sky above a different ground");
        } else if ((a == "--color" || a == "--at-most") && ++i < argc) {
            auto v = numbers(value);
            Region r = region(img, v[4], v[5], v[6], v[7], fit);
            long n = count(img, r, [&](const uint8_t* p) {
                return std::fabs(p[0] - v[0]) <= v[3] && std::fabs(p[1] - v[1]) <= v[3] &&
                       std::fabs(p[2] - v[2]) <= v[3];
            });
            double share = double(n) / double(std::max(1, (r.x1 - r.x0) * (r.y1 - r.y0)));
            bool atMost = a == "--at-most";
            verdict(atMost ? share <= v[8] : share >= v[8],
                    "colour " + value + " covers " + std::to_string(share) + (atMost ? " (at most)" : ""));
        } else if ((a == "--bright" || a == "--warm") && ++i < argc) {
            auto v = numbers(value);
            bool warm = a == "--warm";
            long n = count(img, region(img, v[0], v[1], v[2], v[3], fit), [&](const uint8_t* p) {
                return warm ? p[0] > 200 && p[1] < 140 && p[2] < 140 : p[0] > 225 && p[1] > 225 && p[2] > 225;
            });
            verdict(n >= long(v[4]), a.substr(2) + " pixels in " + value + ": " + std::to_string(n));
        } else if ((a == "--differs" || a == "--differs-in" || a == "--alike") && ++i < argc) {
            bool inRegion = a == "--differs-in";
            bool alike = a == "--alike";
            size_t comma = value.find(',');
            std::string other = value.substr(0, comma);
            auto v = numbers(value.substr(comma + 1));
            if (v.size() != (inRegion ? 5u : 1u)) {
                std::fprintf(stderr, "%s expects OTHER.png%s,FRACTION\n", a.c_str(), inRegion ? ",X,Y,W,H" : "");
                return 2;
            }
            double want = v.back();
            Image b;
            if (!tb::render::readPng(other, b, error) || b.width != img.width || b.height != img.height) {
                verdict(false, "comparable picture " + other);
                continue;
            }
            Region r = inRegion ? region(img, v[0], v[1], v[2], v[3], fit) : Region{0, 0, img.width, img.height};
            long n = count(img, r, [&](const uint8_t* p) {
                const uint8_t* q = b.rgba.data() + (p - img.rgba.data());
                int d = 0;
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(p[c]) - int(q[c])));
                return d > 24;
            });
            double share = double(n) / double(std::max(1, (r.x1 - r.x0) * (r.y1 - r.y0)));
            verdict(alike ? share <= want : share >= want,
                    "differs from " + other + " in " + std::to_string(share) +
                        (inRegion ? " of the region" : " of the picture") + (alike ? " (at most " : " (at least ") +
                        std::to_string(want) + ")");
        } else {
            std::fprintf(stderr, "unknown check %s\n", a.c_str());
            return 2;
        }
    }
    return failures ? 1 : 0;
}
