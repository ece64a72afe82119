// Mirroring: the selection flipped in place, the mirror half made beyond a
// face of the drawing's box with its dialog, and its deletion; with the
// refusals and questions that leave the drawing as it was.
#include "PolygonStreamFixture.h"

#include "shell/GeometryTables.h"
#include "geometry/Zerkalnay_polovina.h"
#include "resources/ResourceIds.h"

#include <string>
#include <vector>

namespace {

constexpr int kTrianglePoints = 4;  // three corners and the closing copy

// TearDown clears the mirror state a test may leave set: the half flag, its axis, its gap and the
// paste flag. The next test then starts with no half and axis 0.
class MirrorTest : public PolygonStreamFixture {
protected:
    void TearDown() override
    {
        g_MirrorHalfPresent = 0;
        g_MirrorAxis = 0;
        g_MirrorOffset = 0.0;
        g_MirrorPasteActive = 0;
        PolygonStreamFixture::TearDown();
    }

    // A triangle in the plane z = 0 with an edge in the plane x = 10, and a
    // triangle lying wholly in x = 10: the box runs from (4, 0, 0) to (10, 5, 5).
    static void DrawTwoTriangles()
    {
        // Each triangle takes four points, so the drawing holds 8. Cases that make no half later
        // expect this count.
        AddClosedPolygon({{4, 0, 0}, {10, 0, 0}, {10, 5, 0}});
        AddClosedPolygon({{10, 0, 5}, {10, 5, 0}, {10, 0, 0}});
    }

    // Both ends are inclusive. Points(1, g_PointCount) copies the whole stream.
    static std::vector<Point3> Points(int from, int to)
    {
        std::vector<Point3> points;
        for (int p = from; p <= to; ++p)
            points.push_back({g_PointX[p], g_PointY[p], g_PointZ[p]});
        return points;
    }

    // Compares expected[k] with slot from + k, so a slice of a saved copy can be checked at any
    // offset.
    static void ExpectSamePoints(const std::vector<Point3>& expected, int from, const std::string& what)
    {
        for (int k = 0; k < static_cast<int>(expected.size()); ++k) {
            EXPECT_DOUBLE_EQ(g_PointX[from + k], expected[k].x) << what << " point " << from + k;
            EXPECT_DOUBLE_EQ(g_PointY[from + k], expected[k].y) << what << " point " << from + k;
            EXPECT_DOUBLE_EQ(g_PointZ[from + k], expected[k].z) << what << " point " << from + k;
        }
    }

    // Runs the creation with the dialog answered by pressing `button` after
    // typing `gap` (nullptr leaves the field as it opened).
    void CreateWith(UINT button, const char* gap)
    {
        // The handler runs once OnCreateMirrorHalf opens its modal dialog. It must be queued
        // before the call.
        responder.ExpectModalDialog([button, gap](CDialog& d) {
            if (gap != nullptr)
                d.SetDlgItemText(IDC_MIRROR_OFFSET, gap);
            d.PressButton(static_cast<int>(button));
        });
        dlg->OnCreateMirrorHalf();
    }

    ScriptedResponder responder;
};

TEST_F(MirrorTest, MirrorFlipsTheSelectionAcrossTheMiddleOfItsExtent)
{
    struct FlipCase {
        const char* name;
        void (COrtavelDlg::*command)();
        double* coordinate;
    };
    const FlipCase kCases[] = {
        {"X", &COrtavelDlg::OnMirrorX, g_PointX},
        {"Y", &COrtavelDlg::OnMirrorY, g_PointY},
        {"Z", &COrtavelDlg::OnMirrorZ, g_PointZ},
    };
    for (const FlipCase& c : kCases) {
        ResetDrawingState();
        const int unselected = AddClosedPolygon({{3, 3, 3}, {7, 3, 3}, {3, 7, 3}});
        const int selected = AddClosedPolygon({{3, 3, 3}, {10, 10, 10}, {2, 2, 2}});
        SelectPolygon(selected);
        const std::vector<Point3> before = Points(1, g_PointCount);

        (dlg.get()->*c.command)();

        // Each corner has equal coordinates: the extent 2..10 stays, 3 goes
        // to 9, and so does the closing copy; the other axes keep theirs.
        const double original[] = {3, 10, 2, 3};
        // The new value is min + max − v over the extent 2..10, that is 12 − v. So 3 becomes 9,
        // and 10 and 2 swap places.
        const double mirrored[] = {9, 2, 10, 9};
        for (int k = 0; k < kTrianglePoints; ++k) {
            const int p = selected + k;
            for (double* axis : {g_PointX, g_PointY, g_PointZ})
                EXPECT_DOUBLE_EQ(axis[p], axis == c.coordinate ? mirrored[k] : original[k]) << c.name << " point " << p;
        }
        // The unselected triangle shares the corner (3, 3, 3) with the selected one, yet none of
        // its points may move.
        ExpectSamePoints({before.begin(), before.begin() + kTrianglePoints}, unselected,
                         std::string(c.name) + " unselected");
    }
}

TEST_F(MirrorTest, MirrorWithNothingSelectedMovesNothing)
{
    AddClosedPolygon({{3, 3, 3}, {7, 3, 3}, {3, 7, 3}});
    const std::vector<Point3> before = Points(1, g_PointCount);
    dlg->OnMirrorX();
    ExpectSamePoints(before, 1, "unselected");
}

TEST_F(MirrorTest, MirrorHalfLiesBeyondTheChosenFaceAndItsDeletionRemovesIt)
{
    struct HalfCase {
        UINT button;
        int axis;
        const char* gap;
        double keptGap;
        int pastedPoints;
        Point3 firstImage;  // the first pasted point
    };
    // Each image is the point reflected across the chosen face of the box (x 4..10, y 0..5, z
    // 0..5), then pushed a further gap outward. With X+ and gap 2, (4, 0, 0) goes to 2·10 − 4 + 2
    // = 18. In y the plus face is the smallest y: with Y+ and gap 4, y = 0 goes to −4. A triangle
    // lying wholly in the face is skipped only at gap 0, which is why X+ pastes 4 points there and
    // 8 with a gap.
    const HalfCase kCases[] = {
        // The triangle in x = 10 is not pasted onto itself; the other one,
        // with only an edge there, is.
        {IDC_MIRROR_X_PLUS, MIRROR_X_PLUS, "0", 0.0, 4, {16, 0, 0}},
        // A gap is used as its size: the image lies 2 beyond x = 10.
        {IDC_MIRROR_X_PLUS, MIRROR_X_PLUS, "-2", 2.0, 8, {18, 0, 0}},
        {IDC_MIRROR_X_MINUS, MIRROR_X_MINUS, "2", 2.0, 8, {2, 0, 0}},
        {IDC_MIRROR_Y_PLUS, MIRROR_Y_PLUS, "4", 4.0, 8, {4, -4, 0}},
        {IDC_MIRROR_Y_MINUS, MIRROR_Y_MINUS, "0", 0.0, 8, {4, 10, 0}},
        {IDC_MIRROR_Z_PLUS, MIRROR_Z_PLUS, "0", 0.0, 8, {4, 0, 10}},
        // Now the first triangle lies in the face z = 0.
        {IDC_MIRROR_Z_MINUS, MIRROR_Z_MINUS, "0", 0.0, 4, {10, 0, -5}},
    };
    for (const HalfCase& c : kCases) {
        const std::string name = std::to_string(c.axis) + " gap " + c.gap;
        ResetDrawingState();
        DrawTwoTriangles();
        const int drawn = g_PointCount;
        const std::vector<Point3> drawing = Points(1, drawn);

        CreateWith(c.button, c.gap);

        ASSERT_EQ(g_PointCount, drawn + c.pastedPoints) << name;
        ExpectSamePoints(drawing, 1, name + " drawing");
        ExpectSamePoints({c.firstImage}, drawn + 1, name + " image");
        EXPECT_EQ(g_PolygonEnd[g_PointCount], 1) << name;
        EXPECT_EQ(g_MirrorHalfPresent, 1) << name;
        EXPECT_EQ(g_MirrorAxis, c.axis) << name;
        EXPECT_EQ(g_MirrorOffset, c.keptGap) << name;
        for (int slot = 0; slot <= g_PointCount; ++slot)
            EXPECT_EQ(g_PolygonSelected[slot], MARK_NONE) << name << ": nothing stays selected, slot " << slot;
        EXPECT_EQ(g_AnyPolygonSelected, 0) << name;
        // Every polygon here is a triangle of four points, so the count of triangles is the point
        // count divided by 4.
        EXPECT_EQ(g_TriangleCount, g_PointCount / kTrianglePoints) << name << ": the triangle list is rebuilt";

        responder.ExpectMessageBox("Все полигоны, выходящие на зеркальную сторону будут удалены.", IDYES, 0);
        dlg->OnDeleteMirrorHalf();

        // Only the pasted images lie beyond the kept face, so the deletion removes exactly them.
        ASSERT_EQ(g_PointCount, drawn) << name << ": the drawing alone is left";
        ExpectSamePoints(drawing, 1, name + " after the deletion");
        EXPECT_EQ(g_MirrorHalfPresent, 0) << name;
        EXPECT_TRUE(responder.AllConsumed()) << name;
    }
}

TEST_F(MirrorTest, AHalfOfADrawingLyingInTheFaceAddsAndSelectsNothing)
{
    AddClosedPolygon({{10, 0, 5}, {10, 5, 0}, {10, 0, 0}});
    const int count = g_PointCount;

    CreateWith(IDC_MIRROR_X_PLUS, "0");

    EXPECT_EQ(g_PointCount, count);
    EXPECT_EQ(g_MirrorHalfPresent, 1);
    // Slot `count` is where the next polygon's attributes go.
    for (int slot = 0; slot <= count; ++slot)
        EXPECT_EQ(g_PolygonSelected[slot], MARK_NONE) << slot;
    EXPECT_EQ(g_AnyPolygonSelected, 0);
}

TEST_F(MirrorTest, DeletionTakesPolygonsMoreThanATenthBeyondTheKeptFace)
{
    struct BeyondCase {
        int axis;
        double* coordinate;
        double face;
        // Plus faces on x and z are the box's largest value, but on y the smallest, as the table
        // shows.
        double outward;  // +1 when the face is the box's largest value
    };
    const BeyondCase kCases[] = {
        {MIRROR_X_PLUS, g_PointX, 10, 1},  {MIRROR_X_MINUS, g_PointX, 0, -1}, {MIRROR_Y_PLUS, g_PointY, 0, -1},
        {MIRROR_Y_MINUS, g_PointY, 10, 1}, {MIRROR_Z_PLUS, g_PointZ, 10, 1},  {MIRROR_Z_MINUS, g_PointZ, 0, -1},
    };
    // How far beyond the face one corner of each triangle lies, and whether
    // the deletion keeps it.
    const std::pair<double, bool> kReaches[] = {{0.0, true}, {0.1, true}, {0.2, false}, {0.5, false}};
    for (const BeyondCase& c : kCases) {
        ResetDrawingState();
        g_MirrorHalfPresent = 1;
        g_MirrorAxis = c.axis;
        g_MirrorMinX = g_MirrorMinY = g_MirrorMinZ = 0.0;
        g_MirrorMaxX = g_MirrorMaxY = g_MirrorMaxZ = 10.0;
        std::vector<double> kept;
        for (const auto& [reach, keeps] : kReaches) {
            const int first = AddClosedPolygon({{5, 5, 5}, {6, 5, 5}, {5, 6, 5}});
            // Only the second corner of each triangle is moved onto the face or beyond it. Its
            // other corners stay at 5 or 6, inside the box 0..10.
            c.coordinate[first + 1] = c.face + c.outward * reach;
            if (keeps)
                kept.push_back(reach);
        }
        g_PolygonSelected[1] = MARK_SELECTED;  // a selection is cleared, not deleted
        g_AnyPolygonSelected = 1;
        responder.ExpectMessageBox("Продолжить?", IDYES, 0);

        dlg->OnDeleteMirrorHalf();

        // Reaches 0 and 0.1 survive, giving 2 triangles and 8 points. They must be packed from
        // slot 1 in their drawing order.
        ASSERT_EQ(g_PointCount, static_cast<int>(kept.size()) * kTrianglePoints) << c.axis;
        for (int k = 0; k < static_cast<int>(kept.size()); ++k) {
            const int first = 1 + k * kTrianglePoints;
            EXPECT_DOUBLE_EQ(c.coordinate[first + 1], c.face + c.outward * kept[k]) << c.axis;
            EXPECT_EQ(g_PolygonEnd[first + kTrianglePoints - 1], 1) << c.axis;
        }
        EXPECT_EQ(g_AnyPolygonSelected, 0) << c.axis;
    }
}

TEST_F(MirrorTest, RefusalsAndAnswersThatChangeNothing)
{
    struct RefusalCase {
        const char* name;
        bool drawing;
        int halfPresent;
        void (COrtavelDlg::*command)();
        const char* box;  // nullptr: no box
        UINT icon;
        int answer;
        bool dialogCancelled;
    };
    // Questions carry no icon and are declined with IDNO. Plain refusals carry MB_ICONSTOP and
    // only need IDOK.
    const RefusalCase kCases[] = {
        {"empty drawing", false, 0, &COrtavelDlg::OnCreateMirrorHalf, "Чертеж отсутствует.", MB_ICONSTOP, IDOK, false},
        {"another half refused", true, 1, &COrtavelDlg::OnCreateMirrorHalf,
         "При создание дополнительной зеркальной половины будет невозможно удалить предыдущую.", 0, IDNO, false},
        {"dialog cancelled", true, 0, &COrtavelDlg::OnCreateMirrorHalf, nullptr, 0, 0, true},
        {"no half to delete", true, 0, &COrtavelDlg::OnDeleteMirrorHalf, "Зеркального копирования не произведено.",
         MB_ICONSTOP, IDOK, false},
        {"deletion refused", true, 1, &COrtavelDlg::OnDeleteMirrorHalf, "Продолжить?", 0, IDNO, false},
    };
    for (const RefusalCase& c : kCases) {
        ResetDrawingState();
        if (c.drawing)
            DrawTwoTriangles();
        // A kept box that the whole drawing lies beyond.
        g_MirrorHalfPresent = c.halfPresent;
        g_MirrorAxis = MIRROR_X_MINUS;
        // With X− and a minimum x of 20, the whole drawing (x 4..10) lies beyond the kept face. A
        // deletion that went ahead would therefore empty it, and the unchanged count proves it did
        // not.
        g_MirrorMinX = 20.0;
        const std::vector<Point3> before = Points(1, g_PointCount);
        const int count = g_PointCount;
        if (c.box != nullptr)
            responder.ExpectMessageBox(c.box, c.answer, c.icon);
        if (c.dialogCancelled)
            responder.ExpectModalDialog([](CDialog& d) { d.PressButton(IDCANCEL); });

        (dlg.get()->*c.command)();

        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        ASSERT_EQ(g_PointCount, count) << c.name;
        ExpectSamePoints(before, 1, c.name);
        EXPECT_EQ(g_MirrorHalfPresent, c.halfPresent) << c.name;
        EXPECT_EQ(g_MirrorAxis, MIRROR_X_MINUS) << c.name;
    }
}

TEST_F(MirrorTest, AFreeViewTurnsToAPlaneThatShowsTheResult)
{
    struct ViewCase {
        const char* name;
        UINT button;  // 0: the mirror of the selection
        int plane;
    };
    const ViewCase kCases[] = {
        {"mirror of the selection", 0, PLANE_ZX},
        {"half on X+", IDC_MIRROR_X_PLUS, PLANE_YX},
        {"half on Y-", IDC_MIRROR_Y_MINUS, PLANE_YX},
        {"half on Z-", IDC_MIRROR_Z_MINUS, PLANE_YZ},
    };
    for (const ViewCase& c : kCases) {
        ResetDrawingState();
        DrawTwoTriangles();
        SelectPolygon(1);
        g_MirrorHalfPresent = 0;
        g_DrawingPlane = PLANE_FREE;
        // A nonzero yaw keeps the view free. It is reset after each case so it cannot leak into
        // the next one.
        g_ViewYaw = 0.3;
        if (c.button == 0)
            dlg->OnMirrorY();
        else
            CreateWith(c.button, nullptr);
        EXPECT_EQ(g_DrawingPlane, c.plane) << c.name;
        g_ViewYaw = 0.0;
    }
}

TEST_F(MirrorTest, DialogStartsFromTheLastValuesAndEnterNeedsAFace)
{
    struct EnterCase {
        int lastAxis;
        bool accepted;
    };
    // After New the axis is 0: Enter must not make a half with no face.
    const EnterCase kCases[] = {{0, false}, {MIRROR_Y_PLUS, true}};
    for (const EnterCase& c : kCases) {
        ResetDrawingState();
        DrawTwoTriangles();
        g_MirrorAxis = c.lastAxis;
        g_MirrorOffset = 3.0;
        bool stayedOpen = false;
        responder.ExpectModalDialog([&](CDialog& d) {
            // The gap field opens showing the last gap, written without a decimal part.
            EXPECT_EQ(d.GetDlgItemText(IDC_MIRROR_OFFSET), "3");
            d.PressButton(IDOK);
            stayedOpen = !d.IsModalEnded();
            if (stayedOpen)
                d.PressButton(IDCANCEL);
        });
        dlg->OnCreateMirrorHalf();
        EXPECT_EQ(stayedOpen, !c.accepted) << c.lastAxis;
        EXPECT_EQ(g_MirrorHalfPresent, c.accepted ? 1 : 0) << c.lastAxis;
        // With axis Y+ accepted and gap 3, both triangles get images: 8 + 8 = 16 points. Otherwise
        // the drawing's 8 stay.
        EXPECT_EQ(g_PointCount, c.accepted ? 16 : 8) << c.lastAxis;
        g_MirrorHalfPresent = 0;
    }
}

TEST_F(MirrorTest, AGapThatIsNoNumberKeepsTheDialogOpen)
{
    DrawTwoTriangles();
    bool stayedOpen = false;
    responder.ExpectModalDialog([&](CDialog& d) {
        d.SetDlgItemText(IDC_MIRROR_OFFSET, "два");
        d.PressButton(IDC_MIRROR_X_PLUS);
        stayedOpen = !d.IsModalEnded();
        d.PressButton(IDCANCEL);
    });
    // This box is expected while the dialog is still open. The dialog then ends only through
    // IDCANCEL, so no half is made.
    responder.ExpectMessageBox("", IDOK);
    dlg->OnCreateMirrorHalf();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(g_PointCount, 8);
    EXPECT_EQ(g_MirrorHalfPresent, 0);
}

TEST_F(MirrorTest, AnOpenPolygonIsClosedBeforeItIsReflected)
{
    AddClosedPolygon({{4, 0, 0}, {10, 0, 0}, {10, 5, 0}});
    // An open polygon of three points, as drawing leaves it.
    g_PolygonFirstX = 4, g_PolygonFirstY = 1, g_PolygonFirstZ = 0;
    AddDrawingPoint(4, 1, 0);
    AddDrawingPoint(8, 1, 0);
    AddDrawingPoint(8, 3, 0);
    g_PolygonInProgress = 1;

    CreateWith(IDC_MIRROR_X_PLUS, "0");

    EXPECT_EQ(g_PolygonInProgress, 0);
    // The closed triangle (4 points), the open one now closed (4), and an image of each (8).
    ASSERT_EQ(g_PointCount, 16) << "two closed triangles and their images";
    for (int first : {1, 5, 9, 13}) {
        const int closing = first + kTrianglePoints - 1;
        EXPECT_EQ(g_PolygonEnd[closing], 1) << first;
        EXPECT_DOUBLE_EQ(g_PointX[closing], g_PointX[first]) << "the closing point repeats the first, " << first;
        EXPECT_DOUBLE_EQ(g_PointY[closing], g_PointY[first]) << first;
    }
}

TEST_F(MirrorTest, AHalfWithoutRoomIsRefusedAndTheEarlierOneStaysDeletable)
{
    // One polygon of more than half the stream's room.
    const int corners = kDrawingPointCapacity / 2 + 10;
    ClearSlots(0, corners + 2);
    for (int k = 0; k < corners; ++k) {
        // The alternating y keeps the corners from all lying on one line. Their count alone is
        // more than half the room, so an image of equal size cannot fit.
        AddDrawingPoint(k, k % 2, 0);
        g_PolygonEnd[g_PointCount] = 0;
    }
    AddDrawingPoint(0, 0, 0);
    g_PolygonEnd[g_PointCount] = 1;
    const int count = g_PointCount;
    // An earlier half with its own axis and maximum z. The refused creation must leave these
    // values untouched, so that half can still be deleted.
    g_MirrorHalfPresent = 1;
    g_MirrorAxis = MIRROR_Z_PLUS;
    g_MirrorMaxZ = 7.0;

    // The order in which the command asks: first the question about making another half, then the
    // dialog picking X+, and finally the stop box refusing for lack of room.
    responder.ExpectMessageBox("Продолжить?", IDYES, 0);
    responder.ExpectModalDialog([](CDialog& d) { d.PressButton(IDC_MIRROR_X_PLUS); });
    responder.ExpectMessageBox("", IDOK, MB_ICONSTOP);
    dlg->OnCreateMirrorHalf();

    EXPECT_EQ(g_PointCount, count);
    EXPECT_EQ(g_MirrorHalfPresent, 1);
    EXPECT_EQ(g_MirrorAxis, MIRROR_Z_PLUS);
    EXPECT_EQ(g_MirrorMaxZ, 7.0);
    // An ASSERT inside the loop stops at the first selected slot instead of reporting thousands of
    // failures.
    for (int slot = 0; slot < count; ++slot)
        ASSERT_EQ(g_PolygonSelected[slot], MARK_NONE) << slot;
    // The polygon filled far more slots than the usual tests do. Clearing them keeps its flags out
    // of later tests.
    ClearSlots(0, count + 1);
}

}  // namespace
