// The editor's main window from start to close, observed through the running
// window: title, palette states and images, folders, viewport, keys, layout.
#include "MainWindowFixture.h"
#include "platform/GL.h"
#include "platform/qt/Resources.h"
#include "platform/Shell.h"
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/Ortavel.h"
#include "shell/OrtavelDlg.h"
#include "shell/PaletteTable.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Adds to the shared main-window fixture a pixel reader for the dialog's drawing surface and a
// responder for message boxes.
class MainWindowTest : public MainWindowFixture {
protected:
    COLORREF SurfacePixel(CPoint p) { return dlg->GetSurface()->PixelAt(p.x, p.y); }

    ScriptedResponder responder;  // any box at start-up fails the test
};

TEST_F(MainWindowTest, StartsWithTheNewProjectTitle)
{
    EXPECT_EQ(dlg->GetWindowText(), "Ortavel ( проект )  -  [  Новый  ]");
}

TEST_F(MainWindowTest, StartsWithTheDocumentedButtonsDownAndTheRestUp)
{
    const int kDownAtStart[] = {PALETTE_WIREFRAME,  PALETTE_AXIS_MAGNET,  PALETTE_SNAP_MAGNET,
                                PALETTE_MOVE_AXES,  PALETTE_PLANE_YX,     PALETTE_POLYGON_TOOL,
                                PALETTE_SHOW_AXES,  PALETTE_SMOOTH_SHADING, PALETTE_PARALLEL,
                                PALETTE_FILL_COLOR};
    for (const PaletteButton& button : PaletteButtons()) {
        // Buttons without a state member have no up or down to check.
        if (button.state == nullptr)
            continue;
        const bool down = std::find(std::begin(kDownAtStart), std::end(kDownAtStart), button.index) !=
                          std::end(kDownAtStart);
        // button.state is a pointer to a member of the palette, so .* reads that button's field
        // from the global g_Palette.
        EXPECT_EQ(g_Palette.*button.state, down ? BUTTON_DOWN : BUTTON_UP) << "palette position " << button.index;
    }
}

TEST_F(MainWindowTest, EachIconControlShowsTheImageOfItsInitialState)
{
    for (const PaletteButton& button : PaletteButtons()) {
        if (!button.HasIconControl())
            continue;
        // dynamic_cast yields null when the item is missing or not a CStatic, and the assertion
        // then stops the test before it is dereferenced.
        auto* control = dynamic_cast<CStatic*>(dlg->GetDlgItem(static_cast<int>(button.controlId)));
        ASSERT_NE(control, nullptr) << button.controlId;
        // The image follows the initial state, but a nonzero inactive image replaces it whatever
        // the state.
        UINT expected = button.initialState == BUTTON_DOWN ? button.downImage : button.upImage;
        if (button.inactiveImage != 0)
            expected = button.inactiveImage;
        EXPECT_EQ(control->GetIcon(), platform::FindIcon(expected)) << "control " << button.controlId;
    }
    EXPECT_EQ(g_UndoAvailable, 0);
    EXPECT_EQ(g_RedoAvailable, 0);
}

TEST_F(MainWindowTest, EnterLeavesTheWindowOpenAndEscClosesItWithoutAsking)
{
    // Events are pumped after each key so the dialog has handled it before the check.
    platform::test::SendKey(*dlg, VK_RETURN);
    platform::test::PumpEvents();
    EXPECT_FALSE(dlg->IsModalEnded());

    platform::test::SendKey(*dlg, VK_ESCAPE);
    platform::test::PumpEvents();
    EXPECT_TRUE(dlg->IsModalEnded());
    EXPECT_EQ(dlg->GetModalResult(), IDCANCEL);
}

TEST_F(MainWindowTest, TheCloseBoxClosesTheWindowWithoutAsking)
{
    platform::test::RequestClose(*dlg);
    platform::test::PumpEvents();
    EXPECT_TRUE(dlg->IsModalEnded());
    EXPECT_EQ(dlg->GetModalResult(), IDCANCEL);
}

TEST_F(MainWindowTest, MakesTheTempFolderInTheProgramsOwnFolder)
{
    EXPECT_EQ(g_EditorFolder, GetModuleFolder());
    EXPECT_TRUE(FolderExists(g_EditorFolder + "/temp"));
    EXPECT_EQ(g_ExportLightmapPath, g_EditorFolder + "/temp/Test.tga");
}

TEST_F(MainWindowTest, ATempFolderThatExistsAlreadyIsNoError)
{
    // Destroying the first window leaves its temp folder in place, so the second start meets an
    // existing folder and must open without any box.
    dlg->DestroyWindow();
    ASSERT_TRUE(FolderExists(g_EditorFolder + "/temp"));
    dlg = std::make_unique<COrtavelDlg>();
    EXPECT_TRUE(dlg->BeginModal());
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(MainWindowTest, ViewportIsBlackAndThePaletteStripIsNot)
{
    // The window is painted first so the surface holds current pixels.
    dlg->UpdateWindow();
    // Away from the centre, where the axes glyph stands.
    EXPECT_EQ(SurfacePixel({dlg->m_DrawingRect.right - 5, dlg->m_DrawingRect.top + 5}), RGB(0, 0, 0));
    EXPECT_EQ(SurfacePixel({dlg->m_DrawingRect.left + 5, dlg->m_DrawingRect.bottom - 5}), RGB(0, 0, 0));
    // (3, 3) lies left of and above the drawing rect, in the palette strip.
    EXPECT_EQ(SurfacePixel({3, 3}), GetSysColor(COLOR_BTNFACE));
}

TEST_F(MainWindowTest, PaintDrawsThePaletteSeparatorsAsADarkAndALightLine)
{
    dlg->Invalidate(FALSE);
    dlg->UpdateWindow();
    // At y = 20 the separator is a dark column at x = 63 with a white column right of it.
    EXPECT_EQ(SurfacePixel({63, 20}), RGB(100, 100, 100));
    EXPECT_EQ(SurfacePixel({64, 20}), RGB(255, 255, 255));
    EXPECT_EQ(SurfacePixel({63, 30}), GetSysColor(COLOR_BTNFACE));  // the line stops before y = 29
}

TEST_F(MainWindowTest, ViewGeometryIsCentredOnTheFirstLayoutsViewCentre)
{
    EXPECT_EQ(g_AxisGlyphX[0], g_ViewCenterX);
    EXPECT_EQ(g_AxisGlyphY[0], g_ViewCenterY);
    EXPECT_EQ(g_AxisGlyphZ[0], 0.0);
    EXPECT_EQ(g_OriginX, g_ViewCenterX);
    EXPECT_EQ(g_OriginY, g_ViewCenterY);
    EXPECT_EQ(g_CameraZ[0], 200.0);
    // Both last-object indices start at -1.
    EXPECT_EQ(g_LastAutonomousObject, -1);
    EXPECT_EQ(g_LastStaticObject, -1);
}

TEST_F(MainWindowTest, DestroyingTheWindowReleasesTheRenderingContext)
{
    // A context must be current beforehand, or the check after destroying would pass trivially.
    ASSERT_NE(wglGetCurrentContext(), nullptr);
    dlg->DestroyWindow();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(dlg->m_GLContext, nullptr);
}

TEST_F(MainWindowTest, LayoutByWidthPlacesTheDimensionFields)
{
    struct LayoutCase {
        int width;
        int toolbarHeight;
        int valueWidth;
    };
    // Width 1000 gives toolbar height 103 and value width 110; 1001 and 1199 give 75 and 55; 1200
    // gives 75 and 110, so for width 1000 the expected drawing rect is (3, 105, 997, 776).
    const LayoutCase kCases[] = {{1000, 103, 110}, {1001, 75, 55}, {1199, 75, 55}, {1200, 75, 110}};
    for (const LayoutCase& c : kCases) {
        // OnSize is called directly with a client size, the height held at 800.
        dlg->OnSize(SIZE_RESTORED, c.width, 800);
        CRect value;
        dlg->m_DimensionValueEdits[0].GetWindowRect(&value);
        EXPECT_EQ(g_ToolbarHeight, c.toolbarHeight) << c.width;
        EXPECT_EQ(value.Width(), c.valueWidth) << c.width;
        EXPECT_EQ(dlg->m_DrawingRect, CRect(3, c.toolbarHeight + 2, c.width - 3, 800 - 24)) << c.width;
    }
}

TEST_F(MainWindowTest, AHeightOnlyResizeLaysTheViewportAndTheBottomStripOutAgain)
{
    CRect window;
    dlg->GetWindowRect(&window);
    for (const int shorterBy : {120, 37}) {
        // Only the height changes, and pumping events lets the window handle its resize before the
        // layout is read.
        dlg->MoveWindow(window.left, window.top, window.Width(), window.Height() - shorterBy);
        platform::test::PumpEvents();

        CRect client;
        dlg->GetClientRect(&client);
        // The globals must follow the new client size, showing the layout ran with it.
        ASSERT_EQ(client.Width(), g_ClientWidth);
        ASSERT_EQ(client.Height(), g_ClientHeight) << shorterBy;
        const auto clientRectOf = [&](CWnd& control) {
            CRect r;
            control.GetWindowRect(&r);
            dlg->ScreenToClient(&r);
            return r;
        };
        // The viewport frame ends 21 px above the client bottom, the status line and read-outs
        // start 18 px above it, and the drawing rect ends 24 px above it.
        EXPECT_EQ(clientRectOf(dlg->m_ViewportFrame).bottom, client.bottom - 21) << shorterBy;
        EXPECT_EQ(clientRectOf(dlg->m_StatusLine).top, client.bottom - 18) << shorterBy;
        for (CEdit& readout : dlg->m_CursorEdits)
            EXPECT_EQ(clientRectOf(readout).top, client.bottom - 18) << shorterBy;
        EXPECT_EQ(dlg->m_DrawingRect.bottom, client.bottom - 24) << shorterBy;
    }
}

TEST_F(MainWindowTest, HidingTheDimensionPanelFromTheMenuReleasesEveryLock)
{
    // One lock, the mask and a field button are set first, so hiding the panel has something to
    // release.
    g_DimensionFixed[2] = 1;
    g_DimensionFixedMask = 100;
    g_Palette.DimensionFieldButton[2] = BUTTON_DOWN;
    // The command toggles the panel: this first call hides it and the second shows it again.
    ASSERT_TRUE(dlg->OnCommand(ID_DIMENSION_PANEL));
    EXPECT_EQ(g_DimensionPanelShown, 0);
    EXPECT_EQ(g_DimensionFixedMask, 0);
    // Locks and buttons are indexed from 1 to kDimensionFieldCount, while the button rects start
    // at PALETTE_DIMENSION_FIELD_1, hence the k - 1.
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        EXPECT_EQ(g_DimensionFixed[k], 0) << k;
        EXPECT_EQ(g_Palette.DimensionFieldButton[k], BUTTON_UP) << k;
        EXPECT_TRUE(dlg->m_ButtonRects[PALETTE_DIMENSION_FIELD_1 + k - 1].IsRectEmpty()) << k;
    }
    ASSERT_TRUE(dlg->OnCommand(ID_DIMENSION_PANEL));
    EXPECT_EQ(g_DimensionPanelShown, 1);
    EXPECT_FALSE(dlg->m_ButtonRects[PALETTE_DIMENSION_FIELD_1].IsRectEmpty());
}

}  // namespace

namespace {

TEST(EditorStartupFailure, WithoutOpenGLTheEditorSaysSoAndExitsNonZero)
{
    // Runs without the window fixture, so only the resources are registered before the application
    // starts.
    RegisterEditorResources();
    ScriptedResponder responder;
    // Exactly this box is expected, answered with IDOK and shown with the stop icon.
    responder.ExpectMessageBox("Не удалось запустить редактор.", IDOK, MB_ICONSTOP);
    platform::test::SimulateMissingOpenGL(true);
    // With OpenGL still offered the editor would start and wait for its user.
    const PIXELFORMATDESCRIPTOR anyFormat{};
    // A zero here confirms the simulation is in effect before InitInstance is called.
    ASSERT_EQ(ChoosePixelFormat(nullptr, &anyFormat), 0);
    // The exit code is set to 0 first, so the 1 read afterwards can only come from the failed
    // start.
    theApp.SetExitCode(0);
    EXPECT_FALSE(theApp.InitInstance());
    // OpenGL is offered again before any assertion that could end the test, so later tests still
    // get it.
    platform::test::SimulateMissingOpenGL(false);
    EXPECT_EQ(theApp.ExitCode(), 1);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_NE(responder.boxes[0].text.find("формат пикселей"), std::string::npos) << responder.boxes[0].text;
}

}  // namespace
