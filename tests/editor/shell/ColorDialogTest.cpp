// The RGB slider dialog: what it shows for a given colour, what it gives
// back, and its use through EditColor by the dialogs that open it.
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/Color_Ris.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

namespace {

// Each test opens its own CColor_Ris through BeginModal and reads it while it is still up;
// TearDown destroys the window only when one is still there.
class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEditorResources(); }
    void TearDown() override
    {
        if (dialog.IsWindow())
            dialog.DestroyWindow();
    }
    // The components and caption are set before BeginModal because the dialog shows them once
    // open; the update and event pump let the swatch paint before a test reads its pixels.
    void Open(double r, double g, double b)
    {
        dialog.m_Red = r;
        dialog.m_Green = g;
        dialog.m_Blue = b;
        dialog.m_Caption = "Цвет рисунка";
        ASSERT_TRUE(dialog.BeginModal());
        dialog.UpdateWindow();
        platform::test::PumpEvents();
    }
    // This point lies inside m_SwatchRect, (211, 5) to (335, 86), so it gives the swatch colour.
    COLORREF SwatchPixel() { return dialog.GetSurface()->PixelAt(273, 45); }
    void MoveRedSliderRight()
    {
        dialog.m_RedSlider.SetFocus();
        platform::test::SendKey(dialog, VK_RIGHT);
    }

    ScriptedResponder responder;
    CColor_Ris dialog;
};

TEST_F(ColorDialogTest, ShowsTheCallersCaptionSlidersAndSwatch)
{
    Open(0.3, 1.0, 0.0);

    EXPECT_EQ(dialog.GetWindowText(), "Цвет рисунка");
    // 0.3 of the 255 steps shows as 76.
    EXPECT_EQ(dialog.m_RedSlider.GetPos(), 76);
    EXPECT_EQ(dialog.m_GreenSlider.GetPos(), 255);
    EXPECT_EQ(dialog.m_BlueSlider.GetPos(), 0);
    EXPECT_EQ(dialog.m_RedSlider.GetRangeMax(), 255);
    EXPECT_EQ(dialog.m_SwatchRect, CRect(211, 5, 335, 86));
    EXPECT_EQ(SwatchPixel(), RGB(76, 255, 0));
}

TEST_F(ColorDialogTest, AcceptingUntouchedSlidersKeepsTheGivenComponents)
{
    Open(0.3, 0.123456, 1.2);
    EXPECT_EQ(dialog.m_BlueSlider.GetPos(), 255);
    // A blue of 1.2 stops the slider at 255, yet the swatch byte keeps 306 (1.2 × 255) modulo 256,
    // which is 50.
    EXPECT_EQ(GetBValue(dialog.m_SwatchColor), 306 & 0xFF);

    // OK with no slider moved hands back the given doubles exactly, 1.2 included, not their steps.
    dialog.PressButton(IDOK);

    EXPECT_EQ(dialog.GetModalResult(), IDOK);
    EXPECT_EQ(dialog.m_Red, 0.3);
    EXPECT_EQ(dialog.m_Green, 0.123456);
    EXPECT_EQ(dialog.m_Blue, 1.2);
}

TEST_F(ColorDialogTest, MovingOneSliderRetakesAllThreeAsSteps)
{
    Open(0.3, 0.5, 1.2);

    // One step right takes red from 76 to 77, and green 0.5 and blue 1.2 are retaken from their
    // sliders as 127/255 and 255/255.
    MoveRedSliderRight();

    EXPECT_EQ(dialog.m_RedPos, 77);
    EXPECT_EQ(dialog.m_Red, 77 / 255.0);
    EXPECT_EQ(dialog.m_Green, 127 / 255.0);
    EXPECT_EQ(dialog.m_Blue, 1.0);
    dialog.UpdateWindow();
    EXPECT_EQ(SwatchPixel(), RGB(77, 127, 255));
}

TEST_F(ColorDialogTest, EditColorWritesBackOnlyWhenAccepted)
{
    // Cancel after blue has moved must leave the array as it was given.
    float colour[3] = {0.3f, 0.6f, 0.9f};
    responder.ExpectModalDialog([](CDialog& d) {
        auto& colourDialog = dynamic_cast<CColor_Ris&>(d);
        EXPECT_EQ(colourDialog.GetWindowText(), "Цвет сетки полигонов");
        colourDialog.m_BlueSlider.SetFocus();
        platform::test::SendKey(colourDialog, VK_LEFT);
        colourDialog.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(EditColor(colour, "Цвет сетки полигонов"));
    EXPECT_EQ(colour[2], 0.9f);

    // OK writes every slider back: red 0.3 as 76/255, and blue 0.9, shown at step 229, as 228/255
    // after one step left.
    responder.ExpectModalDialog([](CDialog& d) {
        auto& colourDialog = dynamic_cast<CColor_Ris&>(d);
        colourDialog.m_BlueSlider.SetFocus();
        platform::test::SendKey(colourDialog, VK_LEFT);
        colourDialog.PressButton(IDOK);
    });
    EXPECT_TRUE(EditColor(colour, "Цвет сетки полигонов"));
    EXPECT_EQ(colour[0], static_cast<float>(76 / 255.0));
    EXPECT_EQ(colour[2], static_cast<float>(228 / 255.0));
}

}  // namespace
