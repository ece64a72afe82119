// The material dialog: the blend its boxes and slider give on "Принять", the
// boxes that exclude each other, the key colour from the swatches and the
// edits, and what the menu command keeps of it, hands to OpenGL and stamps
// on the next polygon.
#include "PolygonStreamFixture.h"
#include "materials/Svoistvo_Mat.h"
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using platform::test::MouseAction;

// A click on a control's left end, where a check box has its square.
void Click(CWnd& dialog, UINT id)
{
    // ASSERT_NE returns only from Click, so a missing control fails the test while the later steps
    // still run.
    CWnd* control = dialog.GetDlgItem(static_cast<int>(id));
    ASSERT_NE(control, nullptr) << id;
    // Press and release at (5, 5) in the control's own coordinates, inside a check box's square.
    platform::test::SendMouse(*control, MouseAction::LeftDown, CPoint(5, 5));
    platform::test::SendMouse(*control, MouseAction::LeftUp, CPoint(5, 5));
}

// Unlike Click, the point is in the dialog's coordinates, which is how the swatches painted on the
// dialog itself are reached.
void ClickAt(CWnd& dialog, CPoint point)
{
    platform::test::SendMouse(dialog, MouseAction::LeftDown, point);
    platform::test::SendMouse(dialog, MouseAction::LeftUp, point);
}

void SlideKey(CWnd& dialog, UINT sliderId, int vk)
{
    // Focus is moved to the slider before the key is sent to the dialog, so the key acts on that
    // slider.
    dialog.GetDlgItem(static_cast<int>(sliderId))->SetFocus();
    platform::test::SendKey(dialog, vk);
}

// Texts in red, green, blue order, compared as strings so clamped values are seen exactly as
// shown.
std::array<std::string, 3> KeyTexts(const CWnd& dialog)
{
    return {dialog.GetDlgItemText(IDC_KEY_RED), dialog.GetDlgItemText(IDC_KEY_GREEN),
            dialog.GetDlgItemText(IDC_KEY_BLUE)};
}

// Dialog-coordinate points: the magenta swatch that picks RGB(255, 0, 255), and a pixel inside the
// key-colour swatch that PixelAt samples.
constexpr CPoint kMagentaSwatch(170, 276);
constexpr CPoint kKeySwatchInside(260, 280);

class MaterialDialogTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEditorResources(); }
    void TearDown() override
    {
        // A dialog whose accept was refused is still a window here and is destroyed so the next
        // test starts without it.
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
    }
    // m_Material is set before BeginModal so the controls open on it; callers wrap Open in
    // ASSERT_NO_FATAL_FAILURE because a failed ASSERT here returns only from Open.
    void Open(const Material& material)
    {
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
        dialog = std::make_unique<CSvoistvo_Mat>();
        dialog->m_Material = material;
        ASSERT_TRUE(dialog->BeginModal());
        // Painting and pending events are flushed so PixelAt sees the swatch as it opened.
        dialog->UpdateWindow();
        platform::test::PumpEvents();
    }
    COLORREF PixelAt(CPoint p) { return dialog->GetSurface()->PixelAt(p.x, p.y); }

    // Message boxes the dialog raises are answered from expectations queued on this responder, and
    // AllConsumed confirms each was shown.
    ScriptedResponder responder;
    std::unique_ptr<CSvoistvo_Mat> dialog;
};

TEST_F(MaterialDialogTest, AcceptedBlendComesFromTheBoxesAndNeverFromASliderEnd)
{
    struct BlendCase {
        const char* what;
        int lighting;  // the box as the dialog opens; "Тень" opens unticked
        int sliderKey;  // 0: the slider is left at 0.5
        UINT clickedBox;  // 0: none
        float blend;
    };
    // Slider ends give 0.01 and 0.99, never 0 or 1; exactly 0 comes only from "Тень" and exactly 1
    // only from "Освещение". One step left of the middle, 0.5 to 0.49, shows a step is 0.01.
    const BlendCase kCases[] = {
        {"Тень over a slider fully right", 1, VK_END, IDC_SHADOW, 0.0f},
        {"Освещение", 0, 0, IDC_LIGHTING_BLEND, 1.0f},
        {"slider fully left", 0, VK_HOME, 0, 0.01f},
        {"slider fully right", 0, VK_END, 0, 0.99f},
        {"slider a step left of the middle", 0, VK_LEFT, 0, 0.49f},
    };
    for (const BlendCase& c : kCases) {
        Material material;
        // 0.5 opens the slider in the middle, which the step case counts from.
        material.BlackTransparency = 0.5f;
        material.Lighting = c.lighting;
        ASSERT_NO_FATAL_FAILURE(Open(material));
        if (c.sliderKey != 0)
            SlideKey(*dialog, IDC_BLACK_TRANSPARENCY_SLIDER, c.sliderKey);
        if (c.clickedBox != 0)
            Click(*dialog, c.clickedBox);

        dialog->PressButton(IDOK);

        EXPECT_EQ(dialog->GetModalResult(), IDOK) << c.what;
        // Compared exactly, so the slider value has to come out as the very float the case lists.
        EXPECT_EQ(dialog->m_Material.BlackTransparency, c.blend) << c.what;
    }
}

TEST_F(MaterialDialogTest, TickingABoxClearsTheBoxItExcludes)
{
    struct ExclusionCase {
        UINT ticked;
        // Pointers to members let one loop set and read whichever field a box stands for.
        int Material::*tickedValue;
        UINT cleared;
        int Material::*clearedValue;
    };
    const ExclusionCase kCases[] = {
        {IDC_TRANSPARENCY_ON, &Material::TransparencyOn, IDC_COLOR_KEY_ON, &Material::ColorKeyOn},
        {IDC_COLOR_KEY_ON, &Material::ColorKeyOn, IDC_TRANSPARENCY_ON, &Material::TransparencyOn},
        {IDC_SHADOW, &Material::Shadow, IDC_LIGHTING_BLEND, &Material::Lighting},
        {IDC_LIGHTING_BLEND, &Material::Lighting, IDC_SHADOW, &Material::Shadow},
    };
    for (const ExclusionCase& c : kCases) {
        Material material;
        // The box to be ticked opens unticked and the excluded one ticked, which the ASSERT below
        // confirms before the click.
        material.*c.tickedValue = 0;
        material.*c.clearedValue = 1;
        ASSERT_NO_FATAL_FAILURE(Open(material));
        ASSERT_EQ(dialog->IsDlgButtonChecked(static_cast<int>(c.cleared)), BST_CHECKED) << c.ticked;

        Click(*dialog, c.ticked);

        EXPECT_EQ(dialog->IsDlgButtonChecked(static_cast<int>(c.ticked)), BST_CHECKED) << c.ticked;
        EXPECT_EQ(dialog->IsDlgButtonChecked(static_cast<int>(c.cleared)), BST_UNCHECKED) << c.ticked;
        // The excluded field is cleared in m_Material on the click itself, before any accept.
        EXPECT_EQ(dialog->m_Material.*c.clearedValue, 0) << c.ticked;
    }
}

TEST_F(MaterialDialogTest, EachSwatchPicksItsColourIntoTheEditsAndTheKeySwatch)
{
    struct SwatchCase {
        CPoint at;
        COLORREF color;
        std::array<std::string, 3> shown;
    };
    // Swatch points in dialog coordinates with the colour each picks; the x coordinate labels a
    // failing case.
    const SwatchCase kCases[] = {
        {{13, 269}, RGB(255, 255, 255), {"255", "255", "255"}}, {{61, 287}, RGB(0, 0, 0), {"0", "0", "0"}},
        {{80, 276}, RGB(255, 0, 0), {"255", "0", "0"}},         {{110, 276}, RGB(0, 255, 0), {"0", "255", "0"}},
        {{140, 276}, RGB(0, 0, 255), {"0", "0", "255"}},        {kMagentaSwatch, RGB(255, 0, 255), {"255", "0", "255"}},
    };
    for (const SwatchCase& c : kCases) {
        Material material;
        // A key colour on no swatch, so every pick shows as a change in the edits, the field and
        // the painted swatch.
        material.KeyColor = RGB(10, 20, 30);
        ASSERT_NO_FATAL_FAILURE(Open(material));
        ASSERT_EQ(PixelAt(kKeySwatchInside), RGB(10, 20, 30));

        ClickAt(*dialog, c.at);
        // Repaint before the swatch's pixel is read.
        dialog->UpdateWindow();

        EXPECT_EQ(KeyTexts(*dialog), c.shown) << c.at.x;
        EXPECT_EQ(dialog->m_Material.KeyColor, c.color) << c.at.x;
        EXPECT_EQ(PixelAt(kKeySwatchInside), c.color) << c.at.x;
    }

    // Between two swatches nothing is picked.
    ASSERT_NO_FATAL_FAILURE(Open(Material{}));
    // This point lies among the swatch points but on none of them; the edits keep the "0"s a
    // default Material opens with.
    ClickAt(*dialog, CPoint(37, 276));
    EXPECT_EQ(KeyTexts(*dialog), (std::array<std::string, 3>{"0", "0", "0"}));
}

TEST_F(MaterialDialogTest, TypedKeyComponentsAreClampedWhileTyped)
{
    struct TypedCase {
        UINT edit;
        const char* typed;
        const char* shown;
        COLORREF key;
    };
    // Typed values outside 0..255 are replaced in the edit by the nearer end, and only the typed
    // component of RGB(1, 2, 3) changes.
    const TypedCase kCases[] = {
        {IDC_KEY_RED, "300", "255", RGB(255, 2, 3)},
        {IDC_KEY_GREEN, "-7", "0", RGB(1, 0, 3)},
        {IDC_KEY_BLUE, "128", "128", RGB(1, 2, 128)},
    };
    for (const TypedCase& c : kCases) {
        Material material;
        material.KeyColor = RGB(1, 2, 3);
        ASSERT_NO_FATAL_FAILURE(Open(material));

        // No accept follows: the clamped text, the key colour and the swatch are all updated while
        // typing.
        platform::test::TypeText(*dialog->GetDlgItem(static_cast<int>(c.edit)), c.typed);
        dialog->UpdateWindow();

        EXPECT_EQ(dialog->GetDlgItemText(static_cast<int>(c.edit)), c.shown) << c.typed;
        EXPECT_EQ(dialog->m_Material.KeyColor, c.key) << c.typed;
        EXPECT_EQ(PixelAt(kKeySwatchInside), c.key) << c.typed;
    }
}

TEST_F(MaterialDialogTest, NonNumericKeyComponentIsRefusedOnAcceptWithTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(Open(Material{}));
    // Text with no digits, typed into the green edit.
    platform::test::TypeText(*dialog->GetDlgItem(IDC_KEY_GREEN), "зел");
    EXPECT_TRUE(responder.AllConsumed());  // no box while typing
    // The box is expected only once OK is pressed; answering it with IDOK still leaves the dialog
    // open.
    responder.ExpectMessageBox("Введите целое число.", IDOK, MB_ICONEXCLAMATION);

    dialog->PressButton(IDOK);

    EXPECT_FALSE(dialog->IsModalEnded());
    EXPECT_TRUE(responder.AllConsumed());
}

// The command on the program-wide record, with the main window's OpenGL.
class MaterialCommandTest : public PolygonStreamFixture {
protected:
    // Diffuse and ambient follow the drawing colour (GL_COLOR_MATERIAL), so
    // OpenGL is read back through the other three.
    static std::array<GLfloat, 4> GLMaterial(GLenum face, GLenum name)
    {
        std::array<GLfloat, 4> value{};
        // glGetMaterialfv reads the material currently set for that face; for GL_SHININESS only
        // value[0] is filled.
        glGetMaterialfv(face, name, value.data());
        return value;
    }
    void RunDialog(std::function<void(CSvoistvo_Mat&)> action)
    {
        // The action runs inside the modal loop, when the responder is handed the dialog
        // ID_MATERIAL opens; ASSERT_NE there returns only from the lambda, so a different dialog
        // skips the action.
        responder.ExpectModalDialog([action](CDialog& d) {
            auto* material = dynamic_cast<CSvoistvo_Mat*>(&d);
            ASSERT_NE(material, nullptr);
            material->UpdateWindow();
            action(*material);
        });
        dlg->OnCommand(ID_MATERIAL);
        // Confirms the dialog was opened and reached the action.
        EXPECT_TRUE(responder.AllConsumed());
    }

    ScriptedResponder responder;
};

using Rgba = std::array<GLfloat, 4>;

TEST_F(MaterialCommandTest, AcceptingHandsTheValuesToTheFrontFacesOnly)
{
    // Before the command both faces hold specular 1, emission 0 and shininess 50, the values the
    // later checks are measured against.
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        EXPECT_EQ(GLMaterial(face, GL_SPECULAR), (Rgba{1.0f, 1.0f, 1.0f, 1.0f})) << face;
        EXPECT_EQ(GLMaterial(face, GL_EMISSION), (Rgba{0.0f, 0.0f, 0.0f, 1.0f})) << face;
        EXPECT_EQ(GLMaterial(face, GL_SHININESS)[0], 50.0f) << face;
    }

    RunDialog([](CSvoistvo_Mat& d) {
        // Home takes specular to 0; one step right raises emission by 0.01 but lowers shininess
        // from 50 to 49.
        SlideKey(d, IDC_SPECULAR_SLIDER, VK_HOME);
        SlideKey(d, IDC_EMISSION_SLIDER, VK_RIGHT);
        SlideKey(d, IDC_SHININESS_SLIDER, VK_RIGHT);
        d.PressButton(IDOK);
    });

    EXPECT_EQ(GLMaterial(GL_FRONT, GL_SPECULAR), (Rgba{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(GLMaterial(GL_FRONT, GL_EMISSION), (Rgba{0.01f, 0.01f, 0.01f, 1.0f}));
    EXPECT_EQ(GLMaterial(GL_FRONT, GL_SHININESS)[0], 49.0f);
    // The back face keeps its earlier emission and shininess, so only GL_FRONT was set.
    EXPECT_EQ(GLMaterial(GL_BACK, GL_EMISSION), (Rgba{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(GLMaterial(GL_BACK, GL_SHININESS)[0], 50.0f);
}

TEST_F(MaterialCommandTest, AcceptingUntouchedKeepsAColouredDiffuseAndASliderMakesItGrey)
{
    struct DiffuseCase {
        UINT touchedSlider;  // 0: none
        std::array<float, 3> diffuse;
    };
    // With a default Material an untouched accept keeps the coloured diffuse 0.1, 0.5, 0.8; a step
    // on the shininess slider writes its first component, 0.1, to all three, and a step right on
    // the diffuse slider writes 0.11 to all three.
    const DiffuseCase kCases[] = {
        {0, {0.1f, 0.5f, 0.8f}},
        {IDC_SHININESS_SLIDER, {0.1f, 0.1f, 0.1f}},
        {IDC_DIFFUSE_SLIDER, {0.11f, 0.11f, 0.11f}},
    };
    for (const DiffuseCase& c : kCases) {
        // Each case starts from a default record so the previous case's grey does not carry over.
        g_Material = Material{};
        RunDialog([&c](CSvoistvo_Mat& d) {
            if (c.touchedSlider != 0)
                SlideKey(d, c.touchedSlider, VK_RIGHT);
            d.PressButton(IDOK);
        });

        EXPECT_EQ((std::array<float, 3>{g_Material.Diffuse[0], g_Material.Diffuse[1], g_Material.Diffuse[2]}),
                  c.diffuse)
            << c.touchedSlider;
    }
    // The last case moved only the diffuse slider, and shininess is still 50.
    EXPECT_EQ(g_Material.Shininess, 50.0f);
}

TEST_F(MaterialCommandTest, ColourKeyTurnsTransparencyOnThoughItsBoxShowsUnticked)
{
    RunDialog([](CSvoistvo_Mat& d) {
        // Ticking the colour key clears the transparency box the click before it ticked.
        Click(d, IDC_TRANSPARENCY_ON);
        Click(d, IDC_COLOR_KEY_ON);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_TRANSPARENCY_ON), BST_UNCHECKED);
        d.PressButton(IDOK);
    });
    // Accepting with the key on sets TransparencyOn in the record although its box was shown
    // unticked.
    EXPECT_EQ(g_Material.ColorKeyOn, 1);
    EXPECT_EQ(g_Material.TransparencyOn, 1);

    RunDialog([](CSvoistvo_Mat& d) {
        // Reopened on that record, the dialog still shows transparency unticked and the key
        // ticked; cancelling keeps TransparencyOn at 1.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_TRANSPARENCY_ON), BST_UNCHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_COLOR_KEY_ON), BST_CHECKED);
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(g_Material.TransparencyOn, 1);
}

TEST_F(MaterialCommandTest, ClosingLeavesTheRecordAndOpenGLAsTheyWere)
{
    // Record and OpenGL values are captured before the dialog so the cancel can be checked against
    // them.
    const Material before = g_Material;
    const Rgba specular = GLMaterial(GL_FRONT, GL_SPECULAR);
    const Rgba emission = GLMaterial(GL_FRONT, GL_EMISSION);

    RunDialog([](CSvoistvo_Mat& d) {
        SlideKey(d, IDC_SPECULAR_SLIDER, VK_HOME);
        SlideKey(d, IDC_EMISSION_SLIDER, VK_END);
        Click(d, IDC_COLOR_KEY_ON);
        Click(d, IDC_SHADOW);
        ClickAt(d, kMagentaSwatch);
        d.PressButton(IDCANCEL);
    });

    // Specular and emission are compared bytewise, so any change to their stored values fails.
    EXPECT_EQ(std::memcmp(&g_Material.Specular, &before.Specular, sizeof before.Specular), 0);
    EXPECT_EQ(std::memcmp(&g_Material.Emission, &before.Emission, sizeof before.Emission), 0);
    EXPECT_EQ(g_Material.ColorKeyOn, before.ColorKeyOn);
    EXPECT_EQ(g_Material.Shadow, before.Shadow);
    EXPECT_EQ(g_Material.KeyColor, before.KeyColor);
    EXPECT_EQ(g_Material.BlackTransparency, before.BlackTransparency);
    EXPECT_EQ(GLMaterial(GL_FRONT, GL_SPECULAR), specular);
    EXPECT_EQ(GLMaterial(GL_FRONT, GL_EMISSION), emission);
}

TEST_F(MaterialCommandTest, PolygonDrawnWithTheColourKeyCarriesTheKeyAndItsBlendMark)
{
    RunDialog([](CSvoistvo_Mat& d) {
        Click(d, IDC_COLOR_KEY_ON);
        ClickAt(d, kMagentaSwatch);
        d.PressButton(IDOK);
    });
    // The drawing colour is grey, yet the points below take the magenta key in bytes, 255, 0, 255.
    g_DrawingColorR = g_DrawingColorG = g_DrawingColorB = 0.5;

    // A drag from (100, 100) to (200, 100) with the mouse at its end is appended as two points in
    // slots 1 and 2; the polygon's flags sit at slot 0.
    g_DragStartX = 100, g_DragStartY = 100, g_DragStartZ = 0.0;
    g_DragEndX = 200, g_DragEndY = 100, g_DragEndZ = 0.0;
    g_MouseX = 200, g_MouseY = 100;
    dlg->AppendDrawingPoint();

    ASSERT_EQ(g_PointCount, 2);
    EXPECT_EQ(g_PolygonTransparent[0], 1);
    // Only the first point carries the colour key's blend mark.
    EXPECT_EQ(g_PointBlend[1], kColorKeyBlend);
    EXPECT_EQ(g_PointBlend[2], 1.0);  // "Освещение" stayed ticked
    for (int slot : {1, 2}) {
        EXPECT_EQ(g_PointColorR[slot], 255.0) << slot;
        EXPECT_EQ(g_PointColorG[slot], 0.0) << slot;
        EXPECT_EQ(g_PointColorB[slot], 255.0) << slot;
    }
}

}  // namespace
