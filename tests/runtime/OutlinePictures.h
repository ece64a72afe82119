// Pictures of the offscreen game drawn with window pixels as units, and what
// a filled or outlined shape must leave in them: lit inside where filled,
// the background elsewhere away from its sides, and every side lit along
// its whole length. The test build's outline view switched as the user does.
#pragma once

#include "runtime/FrameRendering.h"
#include "runtime/GamePlay.h"
#include "runtime/Runtime.h"

#include "platform/sdl/testing/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace outline_pictures {

struct Flat {
    double x, y;
};
using Shape = std::vector<Flat>;
using Colour = std::array<int, 3>;

// Window pixels are the units here; shapes sit half a pixel off the grid so
// that their sides run through pixel centres.
inline Shape Placed(const Shape& shape, double x, double y)
{
    Shape placed;
    for (const Flat& p : shape)
        placed.push_back({p.x + x + 0.5, p.y + y + 0.5});
    return placed;
}

constexpr Colour kBackground = {0, 0, 0};
constexpr int kTolerance = 2;
// Pixels whose centres lie this close to a side may go either way.
constexpr double kSideBand = 1.5;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Colour At(int x, int y) const
    {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

inline bool Near(const Colour& a, const Colour& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > kTolerance)
            return false;
    return true;
}

// What `draw` leaves in the back buffer cleared to `background`, with window
// pixels as units.
inline Picture DrawnInWindowUnits(const std::function<void()>& draw, const Colour& background = kBackground)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[2], 0, viewport[3], -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glClearColor(background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    glFinish();
    Picture picture;
    picture.width = viewport[2];
    picture.height = viewport[3];
    picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    return picture;
}

inline double DistanceToSegment(const Flat& p, const Flat& a, const Flat& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

inline double DistanceToOutline(const Shape& shape, const Flat& p)
{
    double nearest = 1e9;
    for (std::size_t j = 0; j < shape.size(); ++j)
        nearest = std::min(nearest, DistanceToSegment(p, shape[j], shape[(j + 1) % shape.size()]));
    return nearest;
}

inline bool Inside(const Shape& shape, const Flat& r)
{
    bool inside = false;
    for (std::size_t j = 0; j < shape.size(); ++j) {
        const Flat& p = shape[j];
        const Flat& q = shape[(j + 1) % shape.size()];
        if ((p.y > r.y) != (q.y > r.y) && r.x < p.x + (r.y - p.y) * (q.x - p.x) / (q.y - p.y))
            inside = !inside;
    }
    return inside;
}

struct Box {
    int left, bottom, right, top;
};
inline Box BoxAround(const std::vector<Shape>& shapes, int margin)
{
    Box box{1 << 20, 1 << 20, -1, -1};
    for (const Shape& shape : shapes)
        for (const Flat& p : shape) {
            box.left = std::min(box.left, static_cast<int>(p.x) - margin);
            box.bottom = std::min(box.bottom, static_cast<int>(p.y) - margin);
            box.right = std::max(box.right, static_cast<int>(p.x) + margin);
            box.top = std::max(box.top, static_cast<int>(p.y) + margin);
        }
    return box;
}

// Every pixel around the shapes away from their sides: lit inside one of
// them where `filled`, the background everywhere else (in a gap, an opening
// and, outlined, inside).
inline void ExpectFilledAsOutlined(const Picture& picture, const std::vector<Shape>& shapes, const Colour& colour,
                                   bool filled, const std::string& what, const Colour& background = kBackground)
{
    int wrong = 0;
    const Box box = BoxAround(shapes, 4);
    for (int y = box.bottom; y <= box.top; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            const Flat centre{x + 0.5, y + 0.5};
            const auto nearSide = [&centre](const Shape& s) { return DistanceToOutline(s, centre) < kSideBand; };
            if (std::any_of(shapes.begin(), shapes.end(), nearSide))
                continue;
            const bool inside =
                std::any_of(shapes.begin(), shapes.end(), [&centre](const Shape& s) { return Inside(s, centre); });
            const Colour expected = filled && inside ? colour : background;
            if (Near(picture.At(x, y), expected))
                continue;
            if (++wrong <= 3)
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << picture.At(x, y)[0] << " "
                              << picture.At(x, y)[1] << " " << picture.At(x, y)[2];
        }
    EXPECT_EQ(wrong, 0) << what;
}

inline void ExpectFilledAsOutlined(const Picture& picture, const Shape& shape, const Colour& colour, bool filled,
                                   const std::string& what)
{
    ExpectFilledAsOutlined(picture, std::vector<Shape>{shape}, colour, filled, what);
}

// Each side shows along its whole length: a pixel in one of `colours`
// beside or on every point of it.
inline void ExpectEverySideLit(const Picture& picture, const Shape& shape, const std::vector<Colour>& colours,
                               const std::string& what)
{
    const auto lit = [&colours](const Colour& pixel) {
        return std::any_of(colours.begin(), colours.end(), [&pixel](const Colour& c) { return Near(pixel, c); });
    };
    for (std::size_t j = 0; j < shape.size(); ++j) {
        const Flat a = shape[j], b = shape[(j + 1) % shape.size()];
        const int steps = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y));
        int dark = 0;
        for (int s = 1; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const int x = static_cast<int>(a.x + t * (b.x - a.x)), y = static_cast<int>(a.y + t * (b.y - a.y));
            bool shows = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    shows = shows || lit(picture.At(x + dx, y + dy));
            dark += shows ? 0 : 1;
        }
        EXPECT_EQ(dark, 0) << what << ": side " << j << " from " << a.x << " " << a.y;
    }
}

inline void ExpectEverySideLit(const Picture& picture, const Shape& shape, const Colour& colour,
                               const std::string& what)
{
    ExpectEverySideLit(picture, shape, std::vector<Colour>{colour}, what);
}

// The test build's outline view, switched as the user switches it.
inline void PressF9()
{
    g_BuiltGame = 0;
    for (const bool pressed : {true, false}) {
        ASSERT_TRUE(platform::InjectKey(g_GameWindow, "F9", pressed, false));
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

// A test that may press F9: each test starts filled, in the game build.
class OutlineViewTest : public testing::Test {
protected:
    void TearDown() override
    {
        ResetFrameRenderingState();
        g_WireframeOn = 0;
        g_BuiltGame = 1;
    }
};

}  // namespace outline_pictures
