// The object properties command: in a project it rescales the controlled
// object about the insertion point by the ratio of the new coefficient to the
// old one and returns the view to plane ZX; in an object document it only
// keeps the coefficient. The insert status switch names the new status.
#include "PlacementFixture.h"

#include "documents/Svoistva_Obekta.h"
#include "resources/ResourceIds.h"
#include "support/DialogInput.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const ModelPoint kInsertion{500, 280, -40};
// A closed triangle: its last point repeats the first.
const std::vector<ModelPoint> kControlledPoints = {{520, 300, -40}, {560, 300, 0}, {520, 250, 10}, {520, 300, -40}};

class ObjectPropertiesTest : public PlacementFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlacementFixture::SetUp());
        PutPairAt(g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY,
                  g_InsertionOffsetZ, kInsertion, {kInsertion.x, kInsertion.y, kInsertion.z - 50});
        const int n = static_cast<int>(kControlledPoints.size());
        ReallocateControlledPointTables(n + kControlledTableSpare);
        g_ControlledPointCount = n;
        g_ControlledPointEnd[0] = g_ControlledPointEnd[n] = 1;
        for (int p = 1; p <= n; ++p) {
            g_ControlledPointX[p] = kControlledPoints[p - 1].x;
            g_ControlledPointY[p] = kControlledPoints[p - 1].y;
            g_ControlledPointZ[p] = kControlledPoints[p - 1].z;
        }
    }

    // Runs the command, showing what the dialog showed and typing `typed`.
    std::string Accept(const std::string& typed)
    {
        std::string shown;
        responder.ExpectModalDialog([&shown, typed](CDialog& d) {
            EXPECT_NE(dynamic_cast<CSvoistva_Obekta*>(&d), nullptr);
            EXPECT_EQ(d.GetWindowText(), "Свойства объекта");
            shown = d.GetDlgItemText(IDC_SIZE_COEFFICIENT);
            Type(d, IDC_SIZE_COEFFICIENT, typed);
            d.PressButton(IDOK);
        });
        dlg->OnCommand(ID_OBJECT_PROPERTIES);
        EXPECT_TRUE(responder.AllConsumed());
        return shown;
    }

    static ModelPoint ControlledPoint(int p)
    {
        return {g_ControlledPointX[p], g_ControlledPointY[p], g_ControlledPointZ[p]};
    }

    // Where point p stands when the object is scaled by `ratio` about the insertion point.
    static ModelPoint ScaledPoint(int p, double ratio)
    {
        const ModelPoint& q = kControlledPoints[p - 1];
        return {kInsertion.x + (q.x - kInsertion.x) * ratio, kInsertion.y + (q.y - kInsertion.y) * ratio,
                kInsertion.z + (q.z - kInsertion.z) * ratio};
    }

    ScriptedResponder responder;
};

TEST_F(ObjectPropertiesTest, InAProjectTheControlledObjectIsScaledAboutTheInsertionPointAndBack)
{
    struct ScaleCase {
        const char* typed;
        double ratio;  // to the points as they were at first
    };
    const ScaleCase kCases[] = {{"0.2", 2.0}, {"0.05", 0.5}, {"0.1", 1.0}};
    g_ControlledSizeCoefficient = 0.1;
    for (const ScaleCase& c : kCases) {
        dlg->ApplyPlanePreset(PLANE_YX);

        Accept(c.typed);

        for (int p = 1; p <= g_ControlledPointCount; ++p)
            ExpectNear(ControlledPoint(p), ScaledPoint(p, c.ratio), c.typed);
        EXPECT_DOUBLE_EQ(g_ControlledSizeCoefficient, std::stod(c.typed));
        EXPECT_DOUBLE_EQ(g_SizeCoefficient, std::stod(c.typed));
        EXPECT_EQ(g_DrawingPlane, PLANE_ZX) << c.typed;
    }
}

TEST_F(ObjectPropertiesTest, TheDialogShowsTheControlledObjectsCoefficientInAProject)
{
    g_SizeCoefficient = 0.7;
    g_ControlledSizeCoefficient = 0.25;

    EXPECT_EQ(Accept("0.25"), "0.25");
}

// A coefficient of 0 read from a file gives no ratio: the new one is kept,
// the points stay.
TEST_F(ObjectPropertiesTest, AnOldCoefficientOfZeroLeavesThePointsWhereTheyAre)
{
    g_ControlledSizeCoefficient = 0.0;

    Accept("0.3");

    for (int p = 1; p <= g_ControlledPointCount; ++p)
        ExpectNear(ControlledPoint(p), kControlledPoints[p - 1], "point");
    EXPECT_DOUBLE_EQ(g_ControlledSizeCoefficient, 0.3);
}

TEST_F(ObjectPropertiesTest, InAnObjectDocumentOnlyTheCoefficientChanges)
{
    g_DocumentKind = DOC_STATIC_OBJECT;
    g_SizeCoefficient = 0.4;
    AddDrawingPoint(kCx + 10, kCy + 20, 5);
    dlg->ApplyPlanePreset(PLANE_YX);

    EXPECT_EQ(Accept("0.8"), "0.4");

    EXPECT_DOUBLE_EQ(g_SizeCoefficient, 0.8);
    EXPECT_EQ(g_DrawingPlane, PLANE_YX);
    ExpectNear({g_PointX[1], g_PointY[1], g_PointZ[1]}, {kCx + 10, kCy + 20, 5}, "drawing point");
    for (int p = 1; p <= g_ControlledPointCount; ++p)
        ExpectNear(ControlledPoint(p), kControlledPoints[p - 1], "controlled point");
}

// A refused value keeps the dialog open; closing it then changes nothing.
TEST_F(ObjectPropertiesTest, ACoefficientThatIsNoPositiveNumberIsRefused)
{
    struct RefusedCase {
        const char* typed;
        bool ownMessage;  // else the framework's number message
    };
    const RefusedCase kCases[] = {{"0", true}, {"-0.5", true}, {"abc", false}};
    for (const RefusedCase& c : kCases) {
        g_ControlledSizeCoefficient = 0.1;
        responder.ExpectModalDialog([this, c](CDialog& d) {
            Type(d, IDC_SIZE_COEFFICIENT, c.typed);
            if (c.ownMessage)
                responder.ExpectMessageBox(kSizeCoefficientNotPositiveMessage, IDOK, MB_ICONSTOP);
            else
                responder.ExpectMessageBox("", IDOK);
            d.PressButton(IDOK);
            EXPECT_TRUE(d.IsWindow()) << c.typed;
            d.PressButton(IDCANCEL);
        });

        dlg->OnCommand(ID_OBJECT_PROPERTIES);

        EXPECT_TRUE(responder.AllConsumed()) << c.typed;
        EXPECT_DOUBLE_EQ(g_ControlledSizeCoefficient, 0.1) << c.typed;
        for (int p = 1; p <= g_ControlledPointCount; ++p)
            ExpectNear(ControlledPoint(p), kControlledPoints[p - 1], c.typed);
    }
}

TEST_F(ObjectPropertiesTest, TheInsertStatusSwitchesBackAndForthNamingTheNewStatus)
{
    struct StatusCase {
        int after;
        const char* named;
    };
    const StatusCase kCases[] = {{STATIC_COLLECTABLE, "Статус неподвижного объекта\n\n СОБИРАТЕЛЬНЫЙ ОБЪЕКТ"},
                                 {STATIC_FIXED, "Статус неподвижного объекта\n\n НЕПОДВИЖНЫЙ ОБЪЕКТ"}};
    g_InsertStatus = STATIC_FIXED;
    for (const StatusCase& c : kCases) {
        responder.ExpectMessageBox(c.named, IDOK, 0);

        dlg->OnCommand(ID_TOGGLE_INSERT_STATUS);

        EXPECT_TRUE(responder.AllConsumed()) << c.named;
        EXPECT_EQ(g_InsertStatus, c.after);
    }
}

}  // namespace
