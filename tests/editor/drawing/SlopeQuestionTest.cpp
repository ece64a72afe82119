// The slope question of a constrained side: the question per plane, the end
// point's depth from the answer, and the answer Enter and Esc leave.
#include "MainWindowFixture.h"
#include "drawing/ConstrainedSide.h"
#include "drawing/Opredelenie_Naklona.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The start point's coordinates; the end point's depth is expected at kStart plus or minus kDepth.
constexpr double kStart = 10.0;
constexpr double kDepth = 4.0;

class SlopeQuestionTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        // Yaw and pitch at 0 keep the view unturned for every question.
        g_ViewYaw = g_ViewPitch = 0.0;
    }
    void TearDown() override
    {
        // Restores the plane the fixture captured when it was constructed, before SetUp ran.
        g_DrawingPlane = savedPlane;
        g_ViewYaw = 0.0;
        CloseMainWindow();
    }
    // Asks in `plane` with the side starting at (10, 10, 10) and returns the
    // end point's depth coordinate.
    double AskIn(int plane, std::function<void(CDialog&)> answer)
    {
        g_DrawingPlane = plane;
        g_DragStartX = g_DragStartY = g_DragStartZ = kStart;
        g_DragEndX = g_DragEndY = g_DragEndZ = 0.0;
        g_SideDepth = kDepth;
        responder.ExpectModalDialog(std::move(answer));
        dlg->AskSideSlope();
        // The depth axis per plane: Z for YX, X for YZ, and Y otherwise.
        return plane == PLANE_YX ? g_DragEndZ : plane == PLANE_YZ ? g_DragEndX : g_DragEndY;
    }
    static void Press(CDialog& d, int id) { d.PressButton(id); }

    const int savedPlane = g_DrawingPlane;
    ScriptedResponder responder;
};

TEST_F(SlopeQuestionTest, AnswerSetsTheDepthOfTheEndPoint)
{
    struct SlopeCase {
        int plane;
        int button;
        double depth;
    };
    // Into the screen lowers the depth in plane YX to 10 - 4 = 6 but raises it to 14 in planes YZ
    // and ZX. Away from the screen does the reverse.
    const SlopeCase kCases[] = {
        {PLANE_YX, IDC_SLOPE_INTO_SCREEN, kStart - kDepth}, {PLANE_YX, IDC_SLOPE_FROM_SCREEN, kStart + kDepth},
        {PLANE_YZ, IDC_SLOPE_INTO_SCREEN, kStart + kDepth}, {PLANE_YZ, IDC_SLOPE_FROM_SCREEN, kStart - kDepth},
        {PLANE_ZX, IDC_SLOPE_INTO_SCREEN, kStart + kDepth}, {PLANE_ZX, IDC_SLOPE_FROM_SCREEN, kStart - kDepth},
    };
    for (const SlopeCase& c : kCases)
        EXPECT_EQ(AskIn(c.plane, [&](CDialog& d) { Press(d, static_cast<int>(c.button)); }), c.depth)
            << "plane " << c.plane << ", button " << c.button;
}

TEST_F(SlopeQuestionTest, QuestionNamesThePlane)
{
    // Plane ZX is named "XZ" in the question.
    const std::pair<int, const char*> kQuestions[] = {{PLANE_YX, "XY"}, {PLANE_YZ, "YZ"}, {PLANE_ZX, "XZ"}};
    for (const auto& [plane, name] : kQuestions) {
        AskIn(plane, [name = name](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(IDC_SLOPE_QUESTION_TEXT),
                      std::string("Не определен наклон относительно плоскости  ") + name +
                          ".\n\n              Выберите направление наклона.");
            EXPECT_EQ(d.GetWindowText(), "Определение наклона");
            d.PressButton(IDCANCEL);
        });
    }
}

TEST_F(SlopeQuestionTest, EnterAndEscAnswerIntoTheScreen)
{
    // Cancel, OK and Esc all leave the into-the-screen answer, 10 - 4 = 6.
    const double intoScreen = kStart - kDepth;
    EXPECT_EQ(AskIn(PLANE_YX, [](CDialog& d) { d.PressButton(IDCANCEL); }), intoScreen);
    EXPECT_EQ(AskIn(PLANE_YX, [](CDialog& d) { d.PressButton(IDOK); }), intoScreen);
    EXPECT_EQ(AskIn(PLANE_YX, [](CDialog& d) { platform::test::SendKey(d, VK_ESCAPE); }), intoScreen);
}

TEST_F(SlopeQuestionTest, EndPointOffsetsFollowTheNewDepth)
{
    // A yaw of minus a quarter turn.
    g_ViewYaw = -1.5707963267948966;  // plane YZ's preset
    AskIn(PLANE_YZ, [](CDialog& d) { d.PressButton(IDC_SLOPE_FROM_SCREEN); });

    // Turned by -90 degrees about the vertical axis, the end shows its X as depth.
    const double shownX = g_DragEndX - g_SideEndOffsetX;
    const double shownZ = g_DragEndZ - g_SideEndOffsetZ;
    // The displayed X, taken relative to the view centre, equals the end point's stored Z offset
    // from the centre. The displayed Z equals the negated stored X offset.
    EXPECT_NEAR(shownX - g_ViewCenterX, g_DragEndZ - g_ViewCenterZ, 1e-9);
    EXPECT_NEAR(shownZ - g_ViewCenterZ, -(g_DragEndX - g_ViewCenterX), 1e-9);
}

TEST(SlopeDialogTest, AnswerIsDefinedBeforeTheDialogOpens)
{
    // A dialog that has never been opened already holds the into-the-screen answer.
    const COpredelenie_Naklona dialog;
    EXPECT_EQ(dialog.m_Direction, SLOPE_INTO_SCREEN);
}

TEST(SlopeDialogTest, EnterOnTheOpenDialogAnswersIntoTheScreen)
{
    RegisterEditorResources();
    COpredelenie_Naklona dialog;
    ASSERT_TRUE(dialog.BeginModal());
    // A stale answer set before initialisation must not survive the dialog opening and Enter.
    dialog.m_Direction = SLOPE_FROM_SCREEN;  // as if left over from an earlier answer
    dialog.OnInitDialog();

    platform::test::SendKey(dialog, VK_RETURN);

    EXPECT_TRUE(dialog.IsModalEnded());
    EXPECT_EQ(dialog.m_Direction, SLOPE_INTO_SCREEN);
    dialog.DestroyWindow();
}

}  // namespace
