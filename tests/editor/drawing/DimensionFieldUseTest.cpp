// Typed values of the dimension fields when a tool uses them: a fixed field
// that holds no number, or one the drawing cannot keep, is reported and no
// old value stands in for it; while the mouse only moves, a number being
// typed is left alone.
#include "PolygonStreamFixture.h"

#include "drawing/DimensionFieldInput.h"
#include "platform/qt/testing/TestSupport.h"

#include <cmath>
#include <string>

namespace {

using platform::test::MouseAction;

constexpr char kEnterNumber[] = "Введите число.";
constexpr char kTooLarge[] = "Слишком большое значение.";
constexpr char kAngleRange[] = "угол от -360 до 360";
constexpr char kEndTooFar[] = "Конец стороны выходит за пределы чертежа.";
constexpr double kOldLength = 50.0;

class DimensionFieldUseTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        ResetFields();
    }
    void ResetFields()
    {
        g_LeftDragState = DRAG_NONE;
        g_PolygonDragMoves = 1;
        g_DimensionPanelShown = 1;
        for (int field = 1; field <= kDimensionFieldCount; ++field) {
            g_DimensionFixed[field] = 0;
            g_Palette.DimensionFieldButton[field] = BUTTON_UP;
            g_DimensionValue[field] = 0.0;
            dlg->m_ReportedDimensionText[field].clear();
        }
        g_DimensionFixedMask = 0;
        dlg->WriteDimensionFields();
    }

    CPoint At(int dx, int dy) const { return CPoint(static_cast<int>(kCx) + dx, static_cast<int>(kCy) + dy); }
    void SetText(int field, const std::string& text) { dlg->m_DimensionValueEdits[field - 1].SetWindowText(text); }
    std::string Text(int field) { return dlg->m_DimensionValueEdits[field - 1].GetWindowText(); }
    void ClickLockBox(int field)
    {
        const CRect& r = dlg->m_ButtonRects[PALETTE_DIMENSION_FIELD_1 + field - 1];
        Send(MouseAction::LeftDown, CPoint(r.left + 1, r.top + 1));
        Send(MouseAction::LeftUp, CPoint(r.left + 1, r.top + 1));
    }
    // Field 1 holds the old length and is locked; with `angle` field 2 holds
    // 30 degrees and is locked too. The mouse then crosses the drawing, which
    // reads them.
    void LockLength(bool angle = false)
    {
        SetText(1, "50");
        ClickLockBox(1);
        if (angle) {
            SetText(2, "30");
            ClickLockBox(2);
        }
        ASSERT_EQ(g_DimensionFixedMask, angle ? 1100 : 1000);
        Send(MouseAction::Move, At(0, 0));
        ASSERT_EQ(g_DimensionValue[1], kOldLength);
    }
    // A side dragged from the view centre `dx` pixels across; `typed` goes
    // into `field` after the mouse came to the press point.
    void DrawSide(int field, const std::string& typed, int dx)
    {
        Send(MouseAction::Move, At(0, 0));
        SetText(field, typed);
        Send(MouseAction::LeftDown, At(0, 0));
        Send(MouseAction::Move, At(dx / 2, 0));
        Send(MouseAction::Move, At(dx, 0));
        Send(MouseAction::LeftUp, At(dx, 0));
    }
    static double SideLength()
    {
        return std::hypot(g_PointX[2] - g_PointX[1], g_PointY[2] - g_PointY[1], g_PointZ[2] - g_PointZ[1]);
    }

    ScriptedResponder responder;
};

TEST_F(DimensionFieldUseTest, LockedLengthWithoutANumberIsReportedAtThePressAndDrawsNoSide)
{
    for (const char* text : {"", "-", "1e", "abc"}) {
        ResetFields();
        LockLength();
        responder.ExpectMessageBox(kEnterNumber, IDOK);

        DrawSide(1, text, 80);

        EXPECT_EQ(g_PointCount, 0) << '"' << text << '"';
        EXPECT_EQ(g_LeftDragState, DRAG_NONE) << '"' << text << '"';
        // What the user typed stays for the correction; 50 does not come back.
        EXPECT_EQ(Text(1), text);
        EXPECT_TRUE(responder.AllConsumed()) << '"' << text << '"';
    }
}

TEST_F(DimensionFieldUseTest, LengthEmptiedDuringTheDragIsReportedAtTheReleaseAndDrawsNoSide)
{
    for (const char* text : {"", "-", "abc"}) {
        ResetFields();
        LockLength();
        Send(MouseAction::Move, At(0, 0));
        Send(MouseAction::LeftDown, At(0, 0));
        Send(MouseAction::Move, At(80, 0));
        SetText(1, text);
        responder.ExpectMessageBox(kEnterNumber, IDOK);

        Send(MouseAction::LeftUp, At(80, 0));

        EXPECT_EQ(g_PointCount, 0) << '"' << text << '"';
        EXPECT_EQ(g_DimensionFixedMask, 1000) << '"' << text << '"';
        EXPECT_TRUE(responder.AllConsumed()) << '"' << text << '"';
    }
}

TEST_F(DimensionFieldUseTest, MovingTheMouseWithANumberBeingTypedShowsNoBox)
{
    LockLength();
    SetText(1, "-");
    for (const CPoint p : {At(0, 0), At(30, 10), At(-20, 40)})
        Send(MouseAction::Move, p);

    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(Text(1), "-");
    EXPECT_EQ(g_DimensionValue[1], kOldLength);
}

// A typed length or angle the drawing cannot keep refuses the press; one it
// can keep draws the side.
struct RangeCase {
    int field;  // 1 the length, 2 an angle beside the length 50
    const char* text;
    int dx;                // where the side is dragged
    const char* box;       // nullptr: the side is drawn
    const char* boxDetail;
    double length;         // of the side drawn
};

const RangeCase kRangeCases[] = {
    {1, "1e300", 80, kTooLarge, "от -1000000 до 1000000", 0},
    {1, "-1e300", 80, kTooLarge, "от -1000000 до 1000000", 0},
    {1, "1e20", 80, kTooLarge, "от -1000000 до 1000000", 0},
    {1, "1000001", 80, kTooLarge, "от -1000000 до 1000000", 0},
    {1, "inf", 80, kEnterNumber, "", 0},
    {1, "nan", 80, kEnterNumber, "", 0},
    {1, "999999", -80, nullptr, "", 999999},
    {1, "-999999", -80, nullptr, "", 999999},
    // From the view centre, 999999 to the right ends beyond the drawing.
    {1, "999999", 80, kEndTooFar, "от -1000000 до 1000000", 0},
    {2, "1e300", 80, kTooLarge, kAngleRange, 0},
    {2, "-1e300", 80, kTooLarge, kAngleRange, 0},
    {2, "1e20", 80, kTooLarge, kAngleRange, 0},
    {2, "inf", 80, kEnterNumber, "", 0},
    {2, "nan", 80, kEnterNumber, "", 0},
    {2, "360", 80, nullptr, "", kOldLength},
    {2, "-360", 80, nullptr, "", kOldLength},
};

TEST_F(DimensionFieldUseTest, TypedValuesTheDrawingCannotKeepAreRefused)
{
    for (const RangeCase& c : kRangeCases) {
        const std::string what = "field " + std::to_string(c.field) + " \"" + c.text + "\"";
        ResetFields();
        ResetDrawingState();
        LockLength(c.field == 2);
        if (c.box != nullptr) {
            const bool dataExchange = std::string(c.box) == kEnterNumber;
            responder.ExpectMessageBox(c.box, IDOK, dataExchange ? MB_ICONEXCLAMATION : MB_ICONSTOP);
        }

        DrawSide(c.field, c.text, c.dx);

        EXPECT_TRUE(responder.AllConsumed()) << what;
        if (c.box != nullptr) {
            EXPECT_EQ(g_PointCount, 0) << what;
            if (!responder.boxes.empty()) {
                EXPECT_NE(responder.boxes.back().text.find(c.boxDetail), std::string::npos) << what;
            }
            continue;
        }
        ASSERT_EQ(g_PointCount, 2) << what;
        EXPECT_NEAR(SideLength(), c.length, 1e-6 * c.length) << what;
        EXPECT_TRUE(std::isfinite(g_PointX[2]) && std::abs(g_PointX[2]) <= kMaxModelCoordinate) << what;
        EXPECT_EQ(g_PointX[2] < g_PointX[1], c.dx < 0) << what;
    }
}

TEST_F(DimensionFieldUseTest, SecondLockedAngleWithoutAUsableValueCompletesNothing)
{
    struct AngleCase {
        const char* text;
        const char* box;
    };
    const AngleCase kCases[] = {{"", kEnterNumber}, {"abc", kEnterNumber}, {"1e300", kTooLarge}};
    for (const AngleCase& c : kCases) {
        ResetFields();
        g_DimensionValue[4] = 77.0;
        dlg->WriteDimensionFields();
        SetText(2, "30");
        ClickLockBox(2);
        SetText(3, c.text);
        responder.ExpectMessageBox(c.box, IDOK);

        ClickLockBox(3);

        EXPECT_TRUE(responder.AllConsumed()) << c.text;
        EXPECT_EQ(g_DimensionFixedMask, 0) << c.text;
        for (int field = 2; field <= kDimensionFieldCount; ++field)
            EXPECT_EQ(g_Palette.DimensionFieldButton[field], BUTTON_UP) << c.text << ", field " << field;
        EXPECT_EQ(g_DimensionValue[4], 77.0) << c.text;
    }
}

// The release of a side with a locked length places its end by its own
// view's rule. In a plane the end lies at the length from the side's start
// towards the cursor the drag last saw, a click included. In the free view
// points come from snap targets only: hovering the side's own start leaves
// the end the drag found last, and a click on the first point closes the
// polygon there.
TEST_F(DimensionFieldUseTest, ALockedLengthSideEndsByTheRuleOfItsView)
{
    struct RuleCase {
        const char* name;
        bool freeView;
        bool drag;
        int points;  // of the stream afterwards
        bool closed;
    };
    const RuleCase kCases[] = {
        {"plane, drag", false, true, 2, false},
        {"plane, click after a drag", false, false, 3, false},
        {"free view, opening side dragged back onto its start", true, true, 2, false},
        {"free view, click on the first point", true, false, 4, true},
    };
    // Snap targets of the free view: a triangle's corners, turned out of
    // plane YX so that each shows with offsets of its own.
    const Point3 corners[] = {{kCx - 100, kCy - 50, 0}, {kCx + 20, kCy - 50, 10}, {kCx + 20, kCy + 50, -10}};
    const auto shown = [](int slot) {
        return CPoint(static_cast<int>(std::lround(ScreenX(g_PointX[slot], g_PointViewOffsetX[slot]))),
                      static_cast<int>(std::lround(ScreenY(g_PointY[slot], g_PointViewOffsetY[slot]))));
    };
    // A move finds the snap for the next one; the hand comes to rest a pixel on.
    const CPoint restOn(1, 0);
    const auto dragTo = [&](CPoint from, CPoint to) {
        Send(MouseAction::Move, from);
        Send(MouseAction::LeftDown, from);
        Send(MouseAction::Move, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        Send(MouseAction::Move, to);
        Send(MouseAction::Move, to + restOn);
        Send(MouseAction::LeftUp, to + restOn);
    };
    const auto click = [&](CPoint p) {
        Send(MouseAction::Move, p);
        Send(MouseAction::LeftDown, p);
        Send(MouseAction::LeftUp, p);
    };
    const auto length = [](int p, int q) {
        return std::hypot(g_PointX[q] - g_PointX[p], g_PointY[q] - g_PointY[p], g_PointZ[q] - g_PointZ[p]);
    };
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetFields();
        ResetDrawingState();
        g_DrawingPlane = PLANE_YX;
        if (!c.freeView) {
            LockLength();
            dragTo(At(0, 0), At(80, 0));
            ASSERT_EQ(g_PointCount, 2);
            if (!c.drag) {
                LockLength();
                click(At(20, 60));
            }
        } else {
            AddClosedPolygon({corners[0], corners[1], corners[2]});
            g_DrawingPlane = PLANE_FREE;
            g_ViewYaw = 0.3;
            g_ViewPitch = 0.2;
            dlg->UpdateViewOffsets();
            const CPoint t1 = shown(1), t2 = shown(2), t3 = shown(3);
            if (c.drag) {
                LockLength();
                Send(MouseAction::Move, t1);
                Send(MouseAction::LeftDown, t1);
                for (const CPoint p : {t2, t2 + restOn, t1, t1 + restOn})
                    Send(MouseAction::Move, p);
                Send(MouseAction::LeftUp, t1 + restOn);
            } else {
                dragTo(t1, t2);
                dragTo(t2, t3);
                LockLength();
                click(t1);
            }
        }

        EXPECT_TRUE(responder.AllConsumed());
        const int first = c.freeView ? 5 : 1;
        ASSERT_EQ(g_PointCount, first - 1 + c.points);
        EXPECT_EQ(g_PolygonInProgress, c.closed ? 0 : 1);
        if (c.closed) {
            EXPECT_EQ(g_PointX[g_PointCount], corners[0].x);
            EXPECT_EQ(g_PointY[g_PointCount], corners[0].y);
            EXPECT_EQ(g_PointZ[g_PointCount], corners[0].z);
        } else {
            EXPECT_NEAR(length(g_PointCount - 1, g_PointCount), kOldLength, 1e-9);
        }
        g_DrawingPlane = PLANE_YX;
        g_ViewYaw = g_ViewPitch = 0.0;
        dlg->UpdateViewOffsets();
    }
}

}  // namespace
