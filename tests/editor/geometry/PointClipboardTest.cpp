// Copy and paste of polygons through the point clipboard: where the pasted
// block lands in each paste mode, what it carries and what it starts without,
// and the refusals that leave the drawing as it was.
#include "PolygonStreamFixture.h"

#include "shell/GeometryTables.h"
#include "resources/ResourceIds.h"

namespace {

// Fixture for the clipboard tests: it adds a helper that selects and copies one triangle, and it
// resets the extra globals these tests write so that the next test does not inherit them.
class PointClipboardTest : public PolygonStreamFixture {
protected:
    void TearDown() override
    {
        // Hidden flags, lightmap ids and lightmap coordinates are set by the tests below on slots
        // past the current count, so they are zeroed here up to kTouchedSlots.
        for (int slot = 0; slot < kTouchedSlots; ++slot) {
            g_PolygonHidden[slot] = 0;
            g_PolygonLightmap[slot] = 0;
            g_PointLightmapU[slot] = g_PointLightmapV[slot] = 0.0;
        }
        // Paste mode flags are globals, so a test that fails before it resets them would otherwise
        // leak them into the next test.
        g_KeepSelection = 0;
        g_MirrorPasteActive = 0;
        g_MirrorAxis = 0;
        PolygonStreamFixture::TearDown();
    }

    // A triangle whose box runs from (-2, -5, 1) to (4, 3, 7), selected and copied.
    int CopyTriangle()
    {
        // The box is x -2..4, y -5..3, z 1..7, which gives centres x 1 and z 4 and the largest y
        // 3; the paste shift expectations depend on these numbers.
        const int first = AddClosedPolygon({{-2, -5, 1}, {4, 3, 1}, {0, 0, 7}});
        SelectPolygon(first);
        // The triangle is selected before the copy, because OnCopy takes only selected polygons.
        dlg->OnCopy();
        // This returns the first point index; the polygon's attribute slot is first - 1.
        return first;
    }
};

TEST_F(PointClipboardTest, PasteShiftsTheBlockByItsMode)
{
    struct ModeCase {
        const char* name;
        int keepSelection;
        Point3 origin;
        Point3 shift;  // pasted point minus its source
    };
    // For the marker at (10, 20, -5), x gets 10 - 1 = 9, y gets 20 - 3 = 17 and z gets -5 - 4 =
    // -9. At the origin the same rule gives (-1, -3, -4).
    const ModeCase kCases[] = {
        // x and z centred on the marker, the largest y on its height.
        {"plain at the origin", 0, {0, 0, 0}, {-1, -3, -4}},
        {"plain at a moved marker", 0, {10, 20, -5}, {9, 17, -9}},
        {"extrusion keeps the place", 1, {10, 20, -5}, {0, 0, 0}},
    };
    for (const ModeCase& c : kCases) {
        ResetDrawingState();
        const int first = CopyTriangle();
        g_OriginMarkerX = c.origin.x, g_OriginMarkerY = c.origin.y, g_OriginMarkerZ = c.origin.z;
        // 1 selects the extrusion mode, in which the block is pasted where it was copied and the
        // source stays selected.
        g_KeepSelection = c.keepSelection;

        dlg->OnPaste();
        // Cleared at once so the next case and the next test paste in plain mode.
        g_KeepSelection = 0;

        // The four copied points, closing point included, are followed by their four pasted
        // copies.
        ASSERT_EQ(g_PointCount, 8) << c.name;
        for (int k = 0; k < 4; ++k) {
            const int source = first + k;
            // The pasted block is appended right after the source, at points 5..8.
            const int pasted = 5 + k;
            EXPECT_DOUBLE_EQ(g_PointX[pasted] - g_PointX[source], c.shift.x) << c.name << " point " << k;
            EXPECT_DOUBLE_EQ(g_PointY[pasted] - g_PointY[source], c.shift.y) << c.name << " point " << k;
            EXPECT_DOUBLE_EQ(g_PointZ[pasted] - g_PointZ[source], c.shift.z) << c.name << " point " << k;
        }
        EXPECT_EQ(g_PolygonEnd[8], 1) << c.name;
        // The attribute slots of the pasted points are 4..7, all of which are marked.
        EXPECT_EQ(g_PolygonSelected[4], MARK_SELECTED) << c.name << ": the pasted block is selected";
        EXPECT_EQ(g_PolygonSelected[7], MARK_SELECTED) << c.name;
        EXPECT_EQ(g_PolygonSelected[8], MARK_NONE) << c.name << ": nothing after the block is marked";
        // Slot 0 belongs to the source triangle; it keeps its mark only in extrusion mode.
        EXPECT_EQ(g_PolygonSelected[0], c.keepSelection == 1 ? MARK_SELECTED : MARK_NONE) << c.name;
        EXPECT_EQ(g_AnyPolygonSelected, 1) << c.name;
    }
}

TEST_F(PointClipboardTest, MirrorPasteReflectsAboutTheChosenFace)
{
    struct MirrorCase {
        int axis;
        Point3 expected;  // the reflection of (5, 7, -3)
    };
    // The mirror box runs from (1, 2, -4) to (6, 9, 0).
    const MirrorCase kCases[] = {
        {MIRROR_X_PLUS, {7, 7, -3}},  {MIRROR_X_MINUS, {-3, 7, -3}}, {MIRROR_Y_PLUS, {5, -3, -3}},
        {MIRROR_Y_MINUS, {5, 11, -3}}, {MIRROR_Z_PLUS, {5, 7, 3}},   {MIRROR_Z_MINUS, {5, 7, -5}},
    };
    // Each reflection is 2·face − coordinate. For example, X_PLUS gives 2·6 − 5 = 7, Y_PLUS gives
    // 2·2 − 7 = −3 and Z_MINUS gives 2·(−4) + 3 = −5.
    for (const MirrorCase& c : kCases) {
        ResetDrawingState();
        const int first = AddClosedPolygon({{5, 7, -3}, {6, 9, 0}, {1, 2, -4}});
        SelectPolygon(first);
        dlg->OnCopy();
        // The mirror box is set directly, so the expected faces do not depend on the copied
        // geometry.
        g_MirrorMinX = 1, g_MirrorMinY = 2, g_MirrorMinZ = -4;
        g_MirrorMaxX = 6, g_MirrorMaxY = 9, g_MirrorMaxZ = 0;
        g_MirrorAxis = c.axis;
        g_MirrorPasteActive = 1;
        g_OriginMarkerX = 100;  // a mirror paste is not moved to the marker

        dlg->OnPaste();
        g_MirrorPasteActive = 0;

        ASSERT_EQ(g_PointCount, 8) << c.axis;
        EXPECT_DOUBLE_EQ(g_PointX[5], c.expected.x) << c.axis;
        EXPECT_DOUBLE_EQ(g_PointY[5], c.expected.y) << c.axis;
        EXPECT_DOUBLE_EQ(g_PointZ[5], c.expected.z) << c.axis;
        // Unlike a plain paste, a mirror paste leaves nothing selected.
        EXPECT_EQ(g_PolygonSelected[4], MARK_NONE) << c.axis << ": the reflection stays unselected";
        EXPECT_EQ(g_AnyPolygonSelected, 0) << c.axis;
    }
}

TEST_F(PointClipboardTest, CopyTakesSelectedPolygonsWithTheirOwnAttributes)
{
    // Triangle a has points 1..4, the unselected one 5..8 and b 9..12, so the copy must skip the
    // middle one.
    const int a = AddClosedPolygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    AddClosedPolygon({{5, 5, 0}, {6, 5, 0}, {5, 6, 0}});  // not selected
    const int b = AddClosedPolygon({{9, 9, 0}, {8, 9, 0}, {9, 8, 0}});
    struct Attributes {
        int transparent, lit, textured;
        unsigned textureId;
        const char* texture;
        double red, u, cellV;
    };
    const Attributes kOwn[] = {{1, 0, 1, 7, "a.bmp", 0.25, 0.5, 0.75}, {0, 1, 0, 0, "", 0.5, 0.125, 0.375}};
    const int firsts[] = {a, b};
    for (int p = 0; p < 2; ++p) {
        // Polygon-wide values live on the slot before the first point, which is 0 for a and 8 for
        // b.
        const int attribute = firsts[p] - 1;
        g_PolygonTransparent[attribute] = kOwn[p].transparent;
        g_PolygonLit[attribute] = kOwn[p].lit;
        g_PolygonTextured[attribute] = kOwn[p].textured;
        g_PolygonTextureId[attribute] = kOwn[p].textureId;
        g_PolygonTexture[attribute] = kOwn[p].texture;
        // A lightmap id is set so the paste can be seen to drop it.
        g_PolygonLightmap[attribute] = 1;
        g_PointColorR[firsts[p]] = kOwn[p].red;
        g_PointTexU[firsts[p]] = kOwn[p].u;
        g_PointCellV[firsts[p]] = kOwn[p].cellV;
        SelectPolygon(firsts[p]);
    }
    dlg->OnCopy();
    // This is two triangles of four points each, closing points included.
    ASSERT_EQ(g_ClipboardCount, 8);

    dlg->OnPaste();

    ASSERT_EQ(g_PointCount, 20);
    // The pasted copies are appended after the 12 existing points and keep their order.
    const int pastedFirsts[] = {13, 17};
    for (int p = 0; p < 2; ++p) {
        const int first = pastedFirsts[p];
        EXPECT_EQ(g_PolygonTransparent[first - 1], kOwn[p].transparent) << p;
        EXPECT_EQ(g_PolygonLit[first - 1], kOwn[p].lit) << p;
        EXPECT_EQ(g_PolygonTextured[first - 1], kOwn[p].textured) << p;
        EXPECT_EQ(g_PolygonTextureId[first - 1], kOwn[p].textureId) << p;
        EXPECT_EQ(g_PolygonTexture[first - 1], kOwn[p].texture) << p;
        EXPECT_EQ(g_PolygonLightmap[first - 1], -1) << p << ": a pasted polygon has no lightmap";
        EXPECT_EQ(g_PointColorR[first], kOwn[p].red) << p;
        EXPECT_EQ(g_PointTexU[first], kOwn[p].u) << p;
        EXPECT_EQ(g_PointCellV[first], kOwn[p].cellV) << p;
    }
    EXPECT_EQ(g_PolygonEnd[16], 1);
    EXPECT_EQ(g_PolygonEnd[20], 1);
}

TEST_F(PointClipboardTest, PastedSlotsStartWithoutWhatTheClipboardDoesNotCarry)
{
    CopyTriangle();
    // What an earlier, longer drawing left beyond the count.
    AUX_RGBImageRec staleImage{};
    // Slots 4..8 lie past the count of 4 and stand for leftovers that the paste overwrites.
    for (int slot = 4; slot <= 8; ++slot) {
        g_PolygonHidden[slot] = 1;
        g_PolygonImage[slot] = &staleImage;
        g_PointLightmapU[slot] = g_PointLightmapV[slot] = 0.5;
        g_PointJoint[slot] = 3;
        g_PointSelected[slot] = MARK_SELECTED;
    }

    dlg->OnPaste();

    ASSERT_EQ(g_PointCount, 8);
    for (int slot = 5; slot <= 8; ++slot) {
        // The attribute slots of the pasted points are 4..7 and the point slots are 5..8; each
        // must come back to its default.
        EXPECT_EQ(g_PolygonHidden[slot - 1], 0) << slot;
        EXPECT_EQ(g_PolygonImage[slot - 1], nullptr) << slot;
        EXPECT_EQ(g_PointLightmapU[slot], 0.0) << slot;
        EXPECT_EQ(g_PointLightmapV[slot], 0.0) << slot;
        EXPECT_EQ(g_PointJoint[slot], kNoJoint) << slot;
        EXPECT_EQ(g_PointSelected[slot], MARK_NONE) << slot;
    }
}

TEST_F(PointClipboardTest, SecondPasteInsertsTheSameBlockAndOnlyItIsSelected)
{
    CopyTriangle();
    dlg->OnPaste();
    dlg->OnPaste();

    ASSERT_EQ(g_PointCount, 12);
    // The marker does not move between the pastes, so both copies get the same shift and match
    // point for point.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(g_PointX[9 + k], g_PointX[5 + k]) << k;
    // The first pasted block loses its mark when the second one is pasted.
    EXPECT_EQ(g_PolygonSelected[4], MARK_NONE);
    EXPECT_EQ(g_PolygonSelected[8], MARK_SELECTED);
}

TEST_F(PointClipboardTest, PasteWithoutRoomIsRefusedAndChangesNothing)
{
    struct RoomCase {
        const char* name;
        int room;          // free slots left in the stream
        int openPolygon;   // its closing point needs one more
    };
    const RoomCase kCases[] = {
        {"three of four", 3, 0},
        {"four, but an open polygon takes one", 4, 1},
    };
    for (const RoomCase& c : kCases) {
        ResetDrawingState();
        CopyTriangle();
        // Free slots are capacity − 1 − count. With room 3 a closed triangle's 4 points do not
        // fit; with room 4 and an open polygon, its closing point leaves only 3.
        const int count = kDrawingPointCapacity - 1 - c.room;
        // Only the count is raised, with no points written, which is enough to exhaust the room.
        g_PointCount = count;
        g_PolygonInProgress = c.openPolygon;
        responder.ExpectMessageBox("точки чертежа", IDOK, MB_ICONSTOP);

        dlg->OnPaste();

        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        EXPECT_EQ(g_PointCount, count) << c.name;
        EXPECT_EQ(g_PolygonInProgress, c.openPolygon) << c.name;
        // A refused paste keeps the source selection, which would be cleared if the paste went
        // ahead.
        EXPECT_EQ(g_PolygonSelected[0], MARK_SELECTED) << c.name << ": the selection was cleared";
        // The reset is repeated because the raw count set above would otherwise carry into the
        // next case.
        ResetDrawingState();
    }
}

TEST_F(PointClipboardTest, PasteFinishesAnOpenPolygonFirstAfterSayingSo)
{
    CopyTriangle();
    AddDrawingPoint(20, 20, 0);
    AddDrawingPoint(30, 20, 0);
    AddDrawingPoint(30, 30, 0);
    // The stored first point is what the automatic closing copies into point 8.
    g_PolygonFirstX = 20, g_PolygonFirstY = 20, g_PolygonFirstZ = 0;
    g_PolygonInProgress = 1;
    responder.ExpectMessageBox("Незавершенный полигон будет завершен автоматически.", IDOK, 0);

    dlg->OnPaste();

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_PolygonInProgress, 0);
    ASSERT_EQ(g_PointCount, 12);
    // Points 5..7 are the open polygon; point 8 closes it before the block goes in at 9..12.
    EXPECT_EQ(g_PointX[8], 20.0) << "the open polygon is closed on its first point";
    EXPECT_EQ(g_PolygonEnd[8], 1);
    // Slot 8 is the attribute slot of the pasted polygon, which starts at point 9.
    EXPECT_EQ(g_PolygonSelected[8], MARK_SELECTED) << "the pasted block starts after the closing point";
    EXPECT_EQ(g_PolygonEnd[12], 1);
}

TEST_F(PointClipboardTest, EmptyClipboardPastesNothing)
{
    AddClosedPolygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // A copy with nothing selected empties the clipboard rather than keeping an older one.
    dlg->OnCopy();  // nothing selected: the clipboard empties

    dlg->OnPaste();

    // The paste then adds no points and selects nothing.
    EXPECT_EQ(g_ClipboardCount, 0);
    EXPECT_EQ(g_PointCount, 4);
    EXPECT_EQ(g_AnyPolygonSelected, 0);
}

}  // namespace
