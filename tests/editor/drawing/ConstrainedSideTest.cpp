// Constrained polygon sides: the end point from the locked length and angles
// in each drawing plane and in the free view, the third angle of two locked
// angles, and the dimension fields read while the user is still typing.
#include "MainWindowFixture.h"
#include "drawing/ConstrainedSide.h"
#include "shell/TypedNumber.h"
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "shell/OrtavelDlg.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Expected values are given to two or three decimals, so coordinates are compared to a thousandth
// and angles, in degrees, to five thousandths.
constexpr double kCoordinateTolerance = 1e-3;
constexpr double kAngleTolerance = 5e-3;

// A lock code has one decimal digit per field, thousands for length, hundreds alpha, tens beta,
// units gamma, the same mask Lock builds; fields holds length and the three angles at indices 1 to
// 4, and shown is what the fields must read after computing.
struct SideCase {
    const char* what;
    int plane;
    int lockCode;
    SideFields fields;  // element 0 unused
    SideVector start, cursor;
    SideVector end;
    double depth;
    SideFields shown;
};

// First case: the cursor is 3 across and 4 down from the start (1,1), distance 5, so the locked
// length 10 doubles that step to (7,9), and the shown 53.13 and 36.87 are the angles of the step
// (3,4).
const SideCase kSideCases[] = {
    {"length only: the cursor's direction", PLANE_YX, 1000, {0, 10, 0, 0, 0}, {1, 1, 0}, {4, 5, 0},
     {7, 9, 0}, 0, {0, 10, 53.13, 36.87, 0}},
    {"alpha leaves depth when the cursor is inside the remainder", PLANE_YX, 1100, {0, 10, 30, 0, 0}, {0, 0, 0},
     {3, -2, 0}, {3, -5, 8.124}, 8.124, {0, 10, 30, 17.46, 54.33}},
    {"alpha with the cursor beyond the remainder stays in the plane", PLANE_YX, 1100, {0, 10, 30, 0, 0},
     {0, 0, 0}, {20, -2, 0}, {8.660, -5, 0}, 0, {0, 10, 30, 60, 0}},
    {"unlocked length is the distance to the cursor", PLANE_YX, 100, {0, 99, 30, 0, 0}, {0, 0, 0}, {3, -4, 0},
     {3, -2.5, 3.122}, 3.122, {0, 5, 30, 36.87, 38.65}},
    {"alpha on the depth axis of plane ZX", PLANE_ZX, 1100, {0, 10, 30, 0, 0}, {0, 0, 0}, {3, 0, 4},
     {5.196, 5, 6.928}, 5, {0, 10, 30, 31.31, 43.85}},
    {"a cursor level with the start goes up on the screen", PLANE_YX, 1100, {0, 10, 30, 0, 0}, {0, 0, 0},
     {3, 0, 0}, {3, -5, 8.124}, 8.124, {0, 10, 30, 17.46, 54.33}},
    {"a cursor straight below the start goes right", PLANE_YX, 1010, {0, 10, 0, 30, 0}, {0, 0, 0}, {0, 3, 0},
     {5, 3, 8.124}, 8.124, {0, 10, 17.46, 30, 54.33}},
    {"gamma in plane YZ is the horizontal axis", PLANE_YZ, 1001, {0, 10, 0, 0, 30}, {0, 0, 0}, {0, 0, -4},
     {8.660, 0, -5}, 8.660, {0, 10, 0, 60, 30}},
    {"two angles fix every component's size", PLANE_YX, 1110, {0, 10, 30, 40, 35.48}, {0, 0, 0}, {-1, 1, 0},
     {-6.428, 5, 5.804}, 5.804, {0, 10, 30, 40, 35.48}},
};

// Alpha case: 10·sin30 = 5 goes on y with the cursor's negative sign, the cursor's x of 3 is kept
// because it is within the in-plane remainder √(100−25) ≈ 8.66, and depth takes √(100−25−9) = √66
// ≈ 8.124; with x 20 beyond 8.66, x becomes 8.660 and depth 0.
TEST(ConstrainedSideTest, EndPointDepthAndFieldsFollowTheLocks)
{
    for (const SideCase& c : kSideCases) {
        const ConstrainedSide side = ComputeSideEnd(c.plane, c.lockCode, c.fields, c.start, c.cursor);
        EXPECT_TRUE(side.defined) << c.what;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(side.end[axis], c.end[axis], kCoordinateTolerance) << c.what << ", axis " << axis;
        // Depth is not compared for the code kLengthLockCode names.
        if (c.lockCode != kLengthLockCode) {
            EXPECT_NEAR(side.depth, c.depth, kCoordinateTolerance) << c.what;
        }
        // All four fields are compared, so computing a side must rewrite the angles it did not
        // lock too: in the alpha case beta 17.46 is asin(3/10) and gamma 54.33 is asin(8.124/10).
        for (int field = 1; field <= kDimensionFieldCount; ++field)
            EXPECT_NEAR(side.fields[field], c.shown[field], kAngleTolerance) << c.what << ", field " << field;
    }
}

// A start at the origin with these locks and cursor either gives the side a direction or not;
// defined is the expected flag.
struct DirectionCase {
    const char* what;
    int lockCode;
    SideFields fields;
    SideVector cursor;
    bool defined;
};

// The start is the origin of plane YX throughout.
const DirectionCase kDirectionCases[] = {
    {"length only with the cursor on the start", 1000, {0, 10, 0, 0, 0}, {0, 0, 0}, false},
    {"gamma on the depth axis with the cursor on the start", 1001, {0, 10, 0, 0, 30}, {0, 0, 0}, false},
    {"gamma with an unlocked length and the cursor on the start", 1, {0, 0, 0, 0, 30}, {0, 0, 0}, false},
    {"length only straight along the depth", 1000, {0, 10, 0, 0, 0}, {0, 0, 5}, true},
    {"alpha in the plane with the cursor on the start", 1100, {0, 10, 30, 0, 0}, {0, 0, 0}, true},
    {"two angles with the cursor on the start", 1110, {0, 10, 30, 40, 35.48}, {0, 0, 0}, true},
};

// With only a length, or with gamma, which lies on the depth axis of plane YX, the direction comes
// from the cursor, so a cursor on the start leaves the side undefined and its end on the start; a
// locked alpha or two locked angles give a direction even then.
TEST(ConstrainedSideTest, SideWithoutDirectionIsUndefinedAndStaysOnItsStart)
{
    for (const DirectionCase& c : kDirectionCases) {
        const ConstrainedSide side = ComputeSideEnd(PLANE_YX, c.lockCode, c.fields, {0, 0, 0}, c.cursor);
        EXPECT_EQ(side.defined, c.defined) << c.what;
        if (!c.defined) {
            EXPECT_EQ(side.end, (SideVector{0, 0, 0})) << c.what;
        }
    }
}

TEST(ConstrainedSideTest, OddLocksNeverGiveNotANumber)
{
    // Fields no proper side has: zero or negative length, angles below 0 or above 90, and angles
    // too large together.
    const SideFields kOddFields[] = {
        {0, 0, 30, 0, 0}, {0, 0, 30, 40, 35}, {0, 10, 120, 0, 0}, {0, 10, -30, 0, 0}, {0, 10, 0, 95, 0},
        {0, -10, 30, 0, 0}, {0, 10, 80, 80, 80},
    };
    // Thirteen codes, each locking one to three fields.
    const int kCodes[] = {1000, 1100, 1010, 1001, 100, 10, 1, 1110, 1101, 1011, 110, 101, 11};
    const SideVector kCursors[] = {{0, 0, 0}, {3, -2, 0}, {0, 0, 4}, {-5, 7, 1}};
    for (const int plane : {PLANE_YX, PLANE_YZ, PLANE_ZX})
        for (const SideFields& fields : kOddFields)
            for (const int code : kCodes)
                for (const SideVector& cursor : kCursors) {
                    // Every combination of plane, fields, code and cursor, cursors on the start
                    // included, must give a finite depth, end and fields.
                    const ConstrainedSide side = ComputeSideEnd(plane, code, fields, {0, 0, 0}, cursor);
                    bool finite = std::isfinite(side.depth);
                    for (double v : side.end)
                        finite = finite && std::isfinite(v);
                    for (int field = 1; field <= kDimensionFieldCount; ++field)
                        finite = finite && std::isfinite(side.fields[field]);
                    EXPECT_TRUE(finite) << "plane " << plane << ", code " << code << ", alpha " << fields[2];
                }
}

TEST(ConstrainedSideTest, ThirdAngleCompletesTheTwoLockedOnes)
{
    struct AngleCase {
        double p, q, third;
    };
    // The expected thirds satisfy sin²p + sin²q + sin²third = 1: for 30 and 40, 0.25 + 0.413
    // leaves 0.337, whose root 0.580 is the sine of 35.48, while 45 and 45 use up the whole and
    // leave 0.
    const AngleCase kCases[] = {{30, 40, 35.48}, {45, 45, 0}, {0, 0, 90}, {0, 90, 0}, {30, 0, 60}, {60, 20, 21.39}};
    for (const AngleCase& c : kCases)
        EXPECT_NEAR(ThirdSideAngle(c.p, c.q), c.third, kAngleTolerance) << c.p << ", " << c.q;
}

TEST(ConstrainedSideTest, FreeViewEndIsShownOnTheDisplayedLineTowardsTheCursor)
{
    // Each point is a world position with an offset; the displayed point is the position minus its
    // offset.
    const SideVector start{0, 0, 0}, startOffsets{1, 0, 0}, cursor{3, 4, 0}, cursorOffsets{0, 0, 2};
    const FreeViewSide side = ComputeFreeViewSideEnd(10, start, startOffsets, cursor, cursorOffsets);

    ASSERT_TRUE(side.defined);
    // The end lies 10 along the world step (3,4), at (6,8), and the angles 53.13 and 36.87 belong
    // to that step, while the displayed end follows the displayed line.
    EXPECT_NEAR(side.end[0], 6, 1e-12);
    EXPECT_NEAR(side.end[1], 8, 1e-12);
    EXPECT_NEAR(side.angles[0], 53.13, kAngleTolerance);
    EXPECT_NEAR(side.angles[1], 36.87, kAngleTolerance);
    // Displayed: start (-1, 0, 0), cursor (3, 4, -2); the end 10 along that line.
    const double shown[3] = {side.end[0] - side.endOffsets[0], side.end[1] - side.endOffsets[1],
                             side.end[2] - side.endOffsets[2]};
    // The displayed line from (-1,0,0) to (3,4,-2) is (4,4,-2), of length 6, so the displayed end
    // is the displayed start plus 10/6 of it.
    const double line[3] = {4, 4, -2};
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(shown[axis] - (axis == 0 ? -1 : 0), 10 * line[axis] / 6.0, 1e-12) << axis;
}

TEST(ConstrainedSideTest, FreeViewSideOnItsStartIsUndefined)
{
    // Start and cursor are the same world point though their offsets differ, so the side is
    // undefined and keeps the start's position and offsets.
    const FreeViewSide side = ComputeFreeViewSideEnd(10, {1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {0, 0, 0});
    EXPECT_FALSE(side.defined);
    EXPECT_EQ(side.end, (SideVector{1, 2, 3}));
    EXPECT_EQ(side.endOffsets, (SideVector{4, 5, 6}));
}

TEST(DimensionFieldInputTest, PartlyTypedNumbersAreNotYetValues)
{
    struct TextCase {
        const char* text;
        bool inProgress;
    };
    // In progress means text that could still become a number: empty, a lone sign or point, or an
    // exponent marker with no digits yet, blanks around allowed; "1." is already complete, while
    // "e", "+-" or "5-" can never become one.
    const TextCase kCases[] = {{"", true},     {"-", true},      {"+", true},     {".", true},     {"-.", true},
                               {" - ", true},  {"1e", true},     {"2.5E-", true}, {"1", false},    {"1.", false},
                               {".5", false},  {"-3", false},    {"1e5", false},  {"abc", false},  {"e", false},
                               {"-e5", false}, {"1.2.3", false}, {"+-", false},   {"1e5x", false}, {"5-", false}};
    for (const TextCase& c : kCases)
        EXPECT_EQ(IsNumberInProgress(c.text), c.inProgress) << '"' << c.text << '"';
}

TEST(DimensionFieldInputTest, NumbersNoDoubleHoldsStandForAnInfinityAZeroOrThemselves)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    struct TextCase {
        const char* text;
        bool unheld;
        double value;  // when unheld; a NaN stands for itself
    };
    // Number texts too large give an infinity with their sign (0.001e312 is 1e309), too small ones
    // a zero with their sign (0.0001e-321 is 1e-325, below the smallest subnormal), and inf or nan
    // spellings stand for themselves; 1e-310 is a subnormal a double holds and 0e999 is exactly
    // zero, so both give nothing.
    const TextCase kCases[] = {
        {"inf", true, kInf},           {"+inf", true, kInf},         {" -inf ", true, -kInf},
        {"nan", true, kNan},             {"1e999", true, kInf},        {"-1e999", true, -kInf},
        {"1e-400", true, 0.0},         {"-1e-400", true, -0.0},      {"0.0001e-321", true, 0.0},
        {"100e-1000", true, 0.0},      {"0.001e312", true, kInf},    {"1e-99999999999999999999", true, 0.0},
        {"1e+99999999999999999999", true, kInf},
        {"1e-310", false, 0},          {"1e308", false, 0},          {"0e999", false, 0},
        {"-0", false, 0},              {"1.5", false, 0},            {"abc", false, 0},
        {"", false, 0},                {"-", false, 0},              {"1e", false, 0},
        {"+-inf", false, 0},           {"1e999x", false, 0},
    };
    for (const TextCase& c : kCases) {
        const std::optional<double> value = UnheldNumberValue(c.text);
        ASSERT_EQ(value.has_value(), c.unheld) << '"' << c.text << '"';
        if (!c.unheld)
            continue;
        // A NaN never equals itself, so it is checked with isnan.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(*value)) << '"' << c.text << '"';
            continue;
        }
        EXPECT_EQ(*value, c.value) << '"' << c.text << '"';
        // signbit separates -0.0 from 0.0.
        EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << '"' << c.text << '"';
    }
}

// The main window's members on the program-wide drag state, in plane YX
// with no turn, zoom 1 and the model shown at its own client coordinates.
class ConstrainedSideWindowTest : public MainWindowFixture {
protected:
    // The drag start and last point sit at the centre of the drawing rectangle at depth 0, so
    // CursorAt positions are steps from that centre.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        g_DrawingPlane = PLANE_YX;
        g_ViewYaw = g_ViewPitch = 0.0;
        g_Zoom = 1.0;
        g_ScreenOffsetX = g_ScreenOffsetY = g_ScreenPanX = g_ScreenPanY = 0.0;
        g_DimensionPanelShown = 1;
        const CPoint centre = dlg->m_DrawingRect.CenterPoint();
        g_DragStartX = g_LastPointScreenX = centre.x;
        g_DragStartY = g_LastPointScreenY = centre.y;
        g_DragStartZ = 0.0;
    }
    void TearDown() override
    {
        // Locks live in program-wide state, so all four are cleared here, or they would carry into
        // the next test.
        Lock(0, 0, 0, 0);
        g_DrawingPlane = savedPlane;
        g_DimensionPanelShown = savedPanelShown;
        CloseMainWindow();
    }
    // Sets each field's fixed flag and palette button and builds the mask one decimal digit per
    // field, so Lock(1,1,0,0) gives 1100.
    void Lock(int f1, int f2, int f3, int f4)
    {
        const int flags[] = {0, f1, f2, f3, f4};
        for (int k = 1; k <= kDimensionFieldCount; ++k) {
            g_DimensionFixed[k] = flags[k];
            g_Palette.DimensionFieldButton[k] = flags[k] ? BUTTON_DOWN : BUTTON_UP;
        }
        g_DimensionFixedMask = 1000 * f1 + 100 * f2 + 10 * f3 + f4;
    }
    // Stores the values in the program-wide array, then writes them into the edit fields, so
    // fields and values agree before a computation.
    void ShowFields(double l, double a, double b, double g)
    {
        const double values[] = {0, l, a, b, g};
        for (int k = 1; k <= kDimensionFieldCount; ++k)
            g_DimensionValue[k] = values[k];
        dlg->WriteDimensionFields();
    }
    // The cursor's world position is a step from the drag start, at depth 0.
    void CursorAt(double dx, double dy)
    {
        g_CursorWorldX = g_DragStartX + dx;
        g_CursorWorldY = g_DragStartY + dy;
        g_CursorWorldZ = 0.0;
    }
    // Fields are numbered from 1 like the values, but the edits array starts at 0.
    std::string FieldText(int field) { return dlg->m_DimensionValueEdits[field - 1].GetWindowText(); }

    // Set when the fixture is built, before SetUp changes the plane and panel flag, so TearDown
    // puts back the values from before the test.
    const int savedPlane = g_DrawingPlane;
    const int savedPanelShown = g_DimensionPanelShown;
    ScriptedResponder responder;
};

TEST_F(ConstrainedSideWindowTest, ComputedSideSetsEndDepthOffsetsAndScreenPosition)
{
    // Same side as the table's alpha case: length 10 and alpha 30 locked, cursor 3 across and 2 up
    // from the start.
    Lock(1, 1, 0, 0);
    ShowFields(10, 30, 0, 0);
    CursorAt(3, -2);

    dlg->ComputeConstrainedSide();

    EXPECT_NEAR(g_DragEndX - g_DragStartX, 3, kCoordinateTolerance);
    EXPECT_NEAR(g_DragEndY - g_DragStartY, -5, kCoordinateTolerance);
    EXPECT_NEAR(g_DragEndZ, 8.124, kCoordinateTolerance);
    EXPECT_NEAR(g_SideDepth, 8.124, kCoordinateTolerance);
    EXPECT_NEAR(g_DimensionValue[3], 17.46, kAngleTolerance);
    EXPECT_NEAR(g_DimensionValue[4], 54.33, kAngleTolerance);
    // With no turn and zoom 1 the end needs no offsets and is shown at its own coordinates.
    EXPECT_EQ(g_SideEndOffsetX, 0.0);
    EXPECT_EQ(g_SideEndOffsetZ, 0.0);
    EXPECT_DOUBLE_EQ(g_SideEndScreenX, g_DragEndX);
    EXPECT_DOUBLE_EQ(g_SideEndScreenY, g_DragEndY);
    EXPECT_EQ(g_SideEndDefined, 1);
    EXPECT_TRUE(dlg->AcceptComputedSide());
}

TEST_F(ConstrainedSideWindowTest, BandDrawnTwiceRestoresThePicture)
{
    Lock(1, 0, 0, 0);
    ShowFields(40, 0, 0, 0);
    CursorAt(100, 0);
    // A pixel 20 along the 40-long side, which runs from the start toward the cursor 100 to the
    // right.
    const CPoint onBand(static_cast<int>(g_DragStartX) + 20, static_cast<int>(g_DragStartY));
    const COLORREF before = dlg->GetSurface()->PixelAt(onBand.x, onBand.y);

    dlg->ComputeConstrainedSide();
    const COLORREF drawn = dlg->GetSurface()->PixelAt(onBand.x, onBand.y);
    dlg->ComputeConstrainedSide();

    // The band is drawn by inverting each colour channel, so a second identical draw inverts it
    // back to the original picture.
    EXPECT_EQ(drawn, RGB(255 - GetRValue(before), 255 - GetGValue(before), 255 - GetBValue(before)));
    EXPECT_EQ(dlg->GetSurface()->PixelAt(onBand.x, onBand.y), before);
}

TEST_F(ConstrainedSideWindowTest, ReleaseOfASideWithoutDirectionIsRefused)
{
    Lock(1, 0, 0, 0);
    ShowFields(10, 0, 0, 0);
    CursorAt(0, 0);
    dlg->ComputeConstrainedSide();
    // A length-only side with the cursor on its start has no direction, yet the end and fields
    // must stay finite.
    EXPECT_EQ(g_SideEndDefined, 0);
    EXPECT_TRUE(std::isfinite(g_DragEndX) && std::isfinite(g_DimensionValue[2]));

    // Accepting such a side shows this stop-icon message and refuses it.
    responder.ExpectMessageBox("Направление стороны не определено", IDOK, MB_ICONSTOP);
    EXPECT_FALSE(dlg->AcceptComputedSide());
}

TEST_F(ConstrainedSideWindowTest, SecondLockedAngleFillsTheThird)
{
    struct CompletionCase {
        double alpha, beta, gamma;
    };
    const CompletionCase kCases[] = {{30, 40, 35.48}, {45, 45, 0}};
    for (const CompletionCase& c : kCases) {
        Lock(1, 1, 1, 0);
        // Gamma's button is BUTTON_UNUSED and its field shows 77, so the test sees the value
        // replaced while the button is kept.
        g_Palette.DimensionFieldButton[4] = BUTTON_UNUSED;
        ShowFields(10, c.alpha, c.beta, 77);

        dlg->CompleteSideAngles();

        EXPECT_NEAR(g_DimensionValue[4], c.gamma, kAngleTolerance) << c.alpha << ", " << c.beta;
        EXPECT_NEAR(std::stod(FieldText(4)), c.gamma, kAngleTolerance);
        // Completion writes gamma's value and text but leaves the lock mask and gamma's button as
        // they were.
        EXPECT_EQ(g_DimensionFixedMask, 1110);
        EXPECT_EQ(g_Palette.DimensionFieldButton[4], BUTTON_UNUSED);
    }
}

TEST_F(ConstrainedSideWindowTest, BadAnglePairFreesAllThreeAnglesAndKeepsTheLength)
{
    struct RefusalCase {
        int f1;
        double alpha, beta;
        const char* message;
        int codeAfter;
    };
    // 50 + 41 = 91 exceeds 90, -60 lies below 0 and 95 above 90; the case with f1 = 0 checks that
    // an absent length lock stays absent.
    const RefusalCase kCases[] = {
        {1, 50, 41, "Сумма углов к двум плоскостям не может быть более 90 градусов.", 1000},
        {0, 50, 41, "Сумма углов к двум плоскостям не может быть более 90 градусов.", 0},
        {1, -60, 80, "Угол к плоскости не может быть меньше 0 и больше 90 градусов.", 1000},
        {1, 30, 95, "Угол к плоскости не может быть меньше 0 и больше 90 градусов.", 1000},
    };
    for (const RefusalCase& c : kCases) {
        Lock(c.f1, 1, 1, 0);
        g_Palette.DimensionFieldButton[4] = BUTTON_UNUSED;
        ShowFields(10, c.alpha, c.beta, 12);
        responder.ExpectMessageBox(c.message, IDOK, MB_ICONSTOP);

        dlg->CompleteSideAngles();

        // Only the length digit survives, 1000 or 0, and gamma keeps 12 because nothing is
        // computed.
        EXPECT_EQ(g_DimensionFixedMask, c.codeAfter) << c.alpha << ", " << c.beta;
        for (int k = 2; k <= kDimensionFieldCount; ++k) {
            EXPECT_EQ(g_DimensionFixed[k], 0);
            EXPECT_EQ(g_Palette.DimensionFieldButton[k], BUTTON_UP);
        }
        EXPECT_EQ(g_DimensionValue[4], 12.0);
    }
    // Every expected message box was shown.
    EXPECT_TRUE(responder.AllConsumed());
}

TEST_F(ConstrainedSideWindowTest, FreeViewSideOnTheFirstPointEndsExactlyThere)
{
    g_DrawingPlane = PLANE_FREE;
    Lock(1, 0, 0, 0);
    ShowFields(10, 0, 0, 0);
    g_SnapActive = 1;
    g_SideStartOffsetX = g_SideStartOffsetY = g_SideStartOffsetZ = 0.5;
    // The snap target is the polygon's first point, but its offsets differ from the side start's
    // 0.5.
    g_PolygonFirstX = g_SnapTargetX = 250.25;
    g_PolygonFirstY = g_SnapTargetY = 260.5;
    g_PolygonFirstZ = g_SnapTargetZ = -3.75;
    g_SnapTargetOffsetX = 1.0;
    g_SnapTargetOffsetY = 2.0;
    g_SnapTargetOffsetZ = 3.0;

    dlg->ComputeConstrainedSideFree();

    // The end is the first point bit for bit, not a point recomputed from the locked length 10.
    EXPECT_EQ(g_DragEndX, 250.25);
    EXPECT_EQ(g_DragEndY, 260.5);
    EXPECT_EQ(g_DragEndZ, -3.75);
    EXPECT_EQ(g_SideEndOffsetY, 2.0);
    // The screen position is the point minus its offset: 250.25 − 1.0 = 249.25.
    EXPECT_DOUBLE_EQ(g_SideEndScreenX, 249.25);
    // Snap state and the first point are program-wide and TearDown does not reset them, so the
    // test does.
    g_SnapActive = 0;
    g_PolygonFirstX = g_PolygonFirstY = g_PolygonFirstZ = 0.0;
}

TEST_F(ConstrainedSideWindowTest, PartlyTypedFieldIsReadWithoutAMessage)
{
    ShowFields(10, 20, 30, 40);
    // No message box is expected for these texts; the read fails and the length keeps 10.
    for (const char* text : {"-", ".", "", "1e"}) {
        dlg->m_DimensionValueEdits[0].SetWindowText(text);
        EXPECT_FALSE(dlg->ReadDimensionFields()) << text;
        EXPECT_EQ(g_DimensionValue[1], 10.0) << text;
    }
    dlg->m_DimensionValueEdits[0].SetWindowText("-12.5");
    EXPECT_TRUE(dlg->ReadDimensionFields());
    EXPECT_EQ(g_DimensionValue[1], -12.5);
}

TEST_F(ConstrainedSideWindowTest, TextThatIsNoNumberIsReportedOncePerText)
{
    ShowFields(10, 20, 30, 40);
    dlg->m_DimensionValueEdits[1].SetWindowText("abc");
    responder.ExpectMessageBox("Введите число.", IDOK);

    EXPECT_FALSE(dlg->ReadDimensionFields());
    // The same text read again brings no second message.
    EXPECT_FALSE(dlg->ReadDimensionFields());
    EXPECT_EQ(g_DimensionValue[2], 20.0);

    // Changed text is reported anew, two boxes in all.
    dlg->m_DimensionValueEdits[1].SetWindowText("abd");
    responder.ExpectMessageBox("Введите число.", IDOK);
    EXPECT_FALSE(dlg->ReadDimensionFields());
    EXPECT_EQ(responder.boxes.size(), 2u);
}

TEST_F(ConstrainedSideWindowTest, WritingKeepsTheFieldBeingTypedIn)
{
    ShowFields(10, 20, 30, 40);
    CEdit& typing = dlg->m_DimensionValueEdits[2];
    typing.SetWindowText("-");
    typing.SetFocus();
    // Without keyboard focus the case cannot be set up.
    if (CWnd::GetFocus() != &typing)
        GTEST_SKIP() << "the offscreen display gives no keyboard focus";
    g_DimensionValue[1] = 11;
    g_DimensionValue[3] = 33;

    // The focused field keeps its partial "-" instead of 33, while field 1 takes its new value.
    dlg->WriteDimensionFields();

    EXPECT_EQ(FieldText(1), "11");
    EXPECT_EQ(FieldText(3), "-");
}

}  // namespace
