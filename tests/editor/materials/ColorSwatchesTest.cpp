// The colour swatches the dialogs paint, as the screen shows them: each inside
// its own frame and inside the lines of its colour group's frame, or clear of
// every group where it belongs to none.
#include "PolygonStreamFixture.h"

#include "shell/MaterialTables.h"
#include "platform/qt/testing/TestSupport.h"
#include "platform/qt/Resources.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kNone = -1;
// The clear column between a group's sliders and its swatch's frame lies this
// far left of the swatch.
constexpr int kClearOfSwatchFrame = 4;

// The part of `d` painted exactly `color`, as one bounding rectangle (empty
// when nothing is).
CRect PaintedIn(CDialog& d, COLORREF color)
{
    CRect client;
    d.GetClientRect(&client);
    const CPoint origin = d.SurfaceOrigin();
    CRect painted(client.right, client.bottom, client.left, client.top);
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x)
            if (d.GetSurface()->PixelAt(origin.x + x, origin.y + y) == color) {
                painted.left = std::min<int>(painted.left, x), painted.right = std::max<int>(painted.right, x + 1);
                painted.top = std::min<int>(painted.top, y), painted.bottom = std::max<int>(painted.bottom, y + 1);
            }
    return painted;
}

// The first row or column from `from` towards `to` (exclusive) along which
// the shown dialog differs from the face colour at `across`: a line of a
// box's frame as the screen shows it.
int FirstLine(CDialog& d, int from, int to, int across, bool rows)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int step = from < to ? 1 : -1;
    for (int at = from; at != to; at += step) {
        const CPoint p = rows ? CPoint(across, at) : CPoint(at, across);
        if (platform::test::GetScreenPixel(d, p) != face)
            return at;
    }
    return to;
}

// A dialog's controls of one kind, in its template's order.
std::vector<CRect> TemplateRects(UINT dialog, ControlKind kind)
{
    std::vector<CRect> rects;
    for (const ControlTemplate& control : platform::FindDialogTemplate(dialog)->controls)
        if (control.kind == kind)
            rects.push_back(control.rect);
    return rects;
}

// One swatch: the colour the dialog paints it, and its colour group and its
// frame by their place among the template's groups and frames (kNone: none).
struct Swatch {
    const char* what;
    COLORREF color;
    int group, frame;
};

// A swatch inside its frame, clear of its lines on every side.
void ExpectInsideFrame(const Swatch& s, const CRect& painted, const CRect& frame)
{
    EXPECT_GT(painted.left, frame.left) << s.what;
    EXPECT_GT(painted.top, frame.top) << s.what;
    EXPECT_LT(painted.right, frame.right) << s.what;
    EXPECT_LT(painted.bottom, frame.bottom) << s.what;
}

// A swatch and its frame inside the lines of its group's frame as shown:
// the group's lines are found down the clear column between the sliders and
// the swatch's frame, and along the swatch's middle row.
void ExpectInsideGroup(CDialog& d, const Swatch& s, const CRect& painted, const CRect& group, const CRect* frame)
{
    const int column = painted.left - kClearOfSwatchFrame, row = painted.CenterPoint().y;
    ASSERT_NE(platform::test::GetScreenPixel(d, {column, row}), CLR_INVALID) << s.what;
    const int top = FirstLine(d, group.top, group.bottom, column, true);
    const int bottom = FirstLine(d, group.bottom - 1, group.top, column, true);
    const int right = FirstLine(d, group.right - 1, painted.right, row, false);
    if (frame != nullptr) {
        EXPECT_GT(frame->top, top) << s.what << ": the swatch's frame";
    }
    EXPECT_GT(painted.top, top) << s.what;
    EXPECT_LE(painted.bottom, bottom) << s.what;
    EXPECT_LE(painted.right, right) << s.what;
    EXPECT_GT(painted.left, group.left) << s.what;
}

void ExpectClearOfEveryGroup(const Swatch& s, const CRect& painted, const std::vector<CRect>& groups)
{
    for (const CRect& group : groups) {
        CRect common;
        EXPECT_FALSE(common.IntersectRect(painted, group)) << s.what;
    }
}

class ColorSwatchesTest : public PolygonStreamFixture {};

TEST_F(ColorSwatchesTest, EverySwatchLiesInsideItsFrameAndItsGroupsFrameAsShown)
{
    struct DialogCase {
        const char* what;
        UINT dialog, command;
        std::function<void()> arrange;  // gives the swatches their colours
        std::vector<Swatch> swatches;
    };
    const DialogCase kCases[] = {
        {"lamps", IDD_SVET, ID_EDITOR_LAMPS,
         [] {
             g_LastLampIndex = 0;
             g_EditorLamp[0] = EditorLamp{};
             g_EditorLamp[0].Name = "A";
             std::fill(std::begin(g_EditorLamp[0].LightColor), std::end(g_EditorLamp[0].LightColor), 0.0f);
             std::fill(std::begin(g_EditorLamp[0].HighlightColor), std::end(g_EditorLamp[0].HighlightColor), 0.0f);
             g_EditorLamp[0].LightColor[0] = 1.0f;
             g_EditorLamp[0].HighlightColor[2] = 1.0f;
         },
         {{"lamp's light", RGB(255, 0, 0), 0, 0}, {"lamp's highlight", RGB(0, 0, 255), 1, 1}}},
        {"light sources", IDD_SVOISTVA_ISTOCHNIK_SVETA, ID_LIGHT_SOURCE_PROPERTIES,
         [] {
             g_LightSourceCount = 1;
             g_LightSource[0] = LightSource{};
             g_LightSource[0].Name = "A";
             g_LightSource[0].ColorR = g_LightSource[0].ColorB = 0;
             g_LightSource[0].ColorG = 255;
             g_LightSource[0].Range = 500.0;
             g_SelectedLightSource = 0;
             g_Palette.ShowCameraButton = BUTTON_DOWN;
         },
         {{"light source's", RGB(0, 255, 0), 0, 0}}},
        {"material", IDD_SVOISTVO_MAT, ID_MATERIAL,
         [] {
             g_Material.ColorKeyOn = 0;
             g_Material.KeyColor = RGB(0, 128, 255);
         },
         {{"material's red key pick", RGB(255, 0, 0), kNone, kNone},
          {"material's magenta key pick", RGB(255, 0, 255), kNone, kNone},
          {"material's key", RGB(0, 128, 255), kNone, kNone}}},
    };
    for (const DialogCase& c : kCases) {
        c.arrange();
        const std::vector<CRect> groups = TemplateRects(c.dialog, ControlKind::GroupBox);
        const std::vector<CRect> frames = TemplateRects(c.dialog, ControlKind::Frame);
        responder.ExpectModalDialog([&c, &groups, &frames](CDialog& d) {
            d.ShowWindow(SW_SHOW);  // answered without a user, the dialog is not on the screen
            platform::test::PumpEvents();
            for (const Swatch& s : c.swatches) {
                const CRect painted = PaintedIn(d, s.color);
                ASSERT_LT(painted.left, painted.right) << s.what << ": not painted";
                const CRect* frame = s.frame == kNone ? nullptr : &frames.at(static_cast<std::size_t>(s.frame));
                if (frame != nullptr)
                    ExpectInsideFrame(s, painted, *frame);
                if (s.group == kNone)
                    ExpectClearOfEveryGroup(s, painted, groups);
                else
                    ExpectInsideGroup(d, s, painted, groups.at(static_cast<std::size_t>(s.group)), frame);
            }
            d.PressButton(IDCANCEL);
        });

        ASSERT_TRUE(dlg->OnCommand(c.command)) << c.what;

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
    }
}

}  // namespace
