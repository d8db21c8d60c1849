#include "tray/TrayProgressPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {
// The application icon is drawn on a grid of 32 units whatever its size; its face is centred
// here. The pie covers the face and the steel ring round it, so that it is as large as the
// picture allows; the dark case outside it stays as the outline that sets it off against a
// light taskbar as well as a dark one.
constexpr double kGrid = 32.0;
constexpr double kCentreX = 16.0;
constexpr double kCentreY = 18.2;
constexpr double kFaceRadius = 12.3;
constexpr double kHubRadius = 2.2;

constexpr std::uint32_t kFace = 0xFFF6F8FC;
constexpr std::uint32_t kCounting = 0xFF28B43C; // the taskbar button's colours for the same states
constexpr std::uint32_t kPaused = 0xFFE6A500;
constexpr std::uint32_t kAlerting = 0xFFD21E1E;
constexpr std::uint32_t kMark = 0xFF232D3C; // the case's dark blue-grey
constexpr std::uint32_t kAlertMark = 0xFFFFFFFF;

constexpr int kSamples = 4; // per pixel and axis, for smooth edges on the curves

using Shape = std::function<bool(double x, double y)>;

struct Geometry {
    int size;
    double unit;
    double cx;
    double cy;

    explicit Geometry(int pixels)
        : size(pixels), unit(pixels / kGrid), cx(kCentreX * unit), cy(kCentreY * unit) {}
    int Round(double units) const { return static_cast<int>(std::lround(units * unit)); }
};

double Channel(std::uint32_t pixel, int shift) {
    return static_cast<double>((pixel >> shift) & 0xFF) / 255.0;
}

// Source over destination, both with straight alpha; coverage scales the source.
std::uint32_t Over(std::uint32_t destination, std::uint32_t colour, double coverage) {
    const double sa = Channel(colour, 24) * coverage;
    const double da = Channel(destination, 24);
    const double oa = sa + da * (1.0 - sa);
    if (oa <= 0.0)
        return 0;
    std::uint32_t out = static_cast<std::uint32_t>(std::lround(oa * 255.0)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double c =
            (Channel(colour, shift) * sa + Channel(destination, shift) * da * (1 - sa)) / oa;
        out |= static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)) << shift;
    }
    return out;
}

// Fills what of every pixel the shape covers, measured on a grid of samples.
void Fill(CTrayProgressPicture::Pixels& pixels, int size, const Shape& inside,
          std::uint32_t colour) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
            if (hits == 0)
                continue;
            std::uint32_t& pixel = pixels[static_cast<size_t>(y) * size + x];
            pixel = Over(pixel, colour, static_cast<double>(hits) / (kSamples * kSamples));
        }
    }
}

Shape Disc(double cx, double cy, double radius) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; };
}

// The part of the disc from twelve o'clock clockwise through part of a whole turn.
Shape Sector(double cx, double cy, double radius, double part) {
    return [=](double x, double y) {
        if (std::hypot(x - cx, y - cy) > radius)
            return false;
        double angle = std::atan2(x - cx, cy - y);
        if (angle < 0)
            angle += 2 * std::numbers::pi;
        return angle < part * 2 * std::numbers::pi;
    };
}

// Whole pixels only, so that the marks stay sharp at every size.
Shape Box(int left, int top, int right, int bottom) {
    return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

// Two upright bars side by side on the face's centre.
void PaintPauseMark(CTrayProgressPicture::Pixels& pixels, const Geometry& g) {
    const int width = std::max(2, g.Round(3.0));
    const int gap = 2 * std::max(1, g.Round(1.2));
    const int height = std::max(5, g.Round(9.0));
    const int top = static_cast<int>(std::lround(g.cy - height / 2.0));
    const int centre = static_cast<int>(std::lround(g.cx));
    const int gapLeft = centre - gap / 2;
    Fill(pixels, g.size, Box(gapLeft - width, top, gapLeft, top + height), kMark);
    Fill(pixels, g.size, Box(gapLeft + gap, top, gapLeft + gap + width, top + height), kMark);
}

// An exclamation mark on the face's centre: a bar and a dot below it.
void PaintAlertMark(CTrayProgressPicture::Pixels& pixels, const Geometry& g) {
    const int width = 2 * std::max(1, g.Round(1.5));
    const int left = static_cast<int>(std::lround(g.cx)) - width / 2;
    const int top = static_cast<int>(std::lround(g.cy - 7.0 * g.unit));
    const int barBottom = static_cast<int>(std::lround(g.cy + 2.5 * g.unit));
    const int dotTop = barBottom + std::max(1, g.Round(1.5));
    Fill(pixels, g.size, Box(left, top, left + width, barBottom), kAlertMark);
    Fill(pixels, g.size, Box(left, dotTop, left + width, dotTop + width), kAlertMark);
}
} // namespace

int CTrayProgressPicture::Steps(int size) {
    return std::max(8, 2 * size);
}

int CTrayProgressPicture::StepFor(int size, double partLeft) {
    const int steps = Steps(size);
    if (!(partLeft > 0.0))
        return 0;
    return std::clamp(static_cast<int>(std::ceil(partLeft * steps)), 1, steps);
}

void CTrayProgressPicture::Paint(Pixels& pixels, int size, TrayProgressState state, int step) {
    if (state == TrayProgressState::Plain || size <= 0 ||
        pixels.size() != static_cast<size_t>(size) * static_cast<size_t>(size))
        return;
    const Geometry g(size);
    const double radius = kFaceRadius * g.unit;
    if (state == TrayProgressState::Alerting) {
        Fill(pixels, size, Disc(g.cx, g.cy, radius), kAlerting);
        PaintAlertMark(pixels, g);
        return;
    }
    const double part = static_cast<double>(std::clamp(step, 0, Steps(size))) / Steps(size);
    Fill(pixels, size, Disc(g.cx, g.cy, radius), kFace);
    Fill(pixels, size, Sector(g.cx, g.cy, radius, part),
         state == TrayProgressState::Paused ? kPaused : kCounting);
    if (state == TrayProgressState::Paused)
        PaintPauseMark(pixels, g);
    else
        Fill(pixels, size, Disc(g.cx, g.cy, kHubRadius * g.unit), kMark);
}
