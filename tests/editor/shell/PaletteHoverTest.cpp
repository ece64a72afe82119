// The palette's hover highlight (images shown and restored, swatches and
// lock boxes repainted) and the status-line hints of every position.
#include "RenderFixture.h"

#include "platform/qt/Resources.h"
#include "platform/qt/Surface.h"
#include "shell/PaletteTable.h"
#include "shell/PalettePainting.h"

namespace {

// The drawing-colour swatch's corner where the palette puts it.
constexpr CPoint kDrawingSwatch(434, 7);

// Hover state lives in program-wide globals that every test here reads and writes, so the fixture
// clears it before and after each test to keep one test's highlight from leaking into the next.
class PaletteHoverTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Runs after the base setup, so every test starts with no position hovered or highlighted,
        // undo not pressed and both swatches and the texture button in their normal state.
        ResetHover();
    }
    void TearDown() override
    {
        ResetHover();
        // Cleared so the hint test's sentinel text and any hint it produced do not reach later
        // tests.
        g_StatusText.clear();
        RenderFixture::TearDown();
    }
    static void ResetHover()
    {
        g_HoverButton = g_HighlightButton = g_PrevHighlightButton = PALETTE_NONE;
        g_UndoPressed = 0;
        g_DrawingSwatchState = g_BackgroundSwatchState = g_TextureButtonState = SWATCH_NORMAL;
        // Every lock-box slot loses its hover flag and its pending-repaint flag, so only the box a
        // test moves onto can come out raised.
        for (int k = 0; k < kDimensionFieldSlots; ++k)
            g_DimensionHover[k] = g_DimensionRepaint[k] = 0;
    }
    // The mouse moves onto `index` (0: off every position).
    void MoveOnto(int index)
    {
        g_HighlightButton = index;
        // HighlightPaletteButton reads the new position from g_HighlightButton and compares it
        // with g_PrevHighlightButton; the tests below expect it to restore the old image, show the
        // new one and record the new position as the previous one.
        dlg->HighlightPaletteButton();
    }
    CStatic* ControlOf(int index)
    {
        const PaletteButton* button = FindPaletteButton(index);
        // The dynamic_cast yields null when the control is not a CStatic, and IconOf then returns
        // nullptr instead of calling GetIcon.
        return dynamic_cast<CStatic*>(dlg->GetDlgItem(static_cast<int>(button->controlId)));
    }
    HICON IconOf(int index)
    {
        CStatic* control = ControlOf(index);
        return control ? control->GetIcon() : nullptr;
    }
};

// Each position is checked through the status line: a position with a hint replaces the text,
// while positions 0 and 37 to 39 have none and must leave it alone.
TEST_F(PaletteHoverTest, EachPositionShowsItsHintAndTheOthersKeepTheStatusText)
{
    struct HintCase {
        int index;
        const char* hint;  // nullptr: the status line keeps its text
    };
    const HintCase kCases[] = {
        {0, nullptr},
        {1, "Отменить"},
        {2, "Повторить"},
        {3, "Каркасное изображение"},
        {4, "Цельное изображение"},
        {5, "Магнит для привязки на уровне осей координат"},
        {6, "Магнит к точкам привязок"},
        {7, "Перенос координатных осей координат"},
        {8, "Вращение чертежа"},
        {9, "Масштабирование"},
        {10, "Сдвиг чертежа"},
        {11, "Установить в плоскость YX"},
        {12, "Установить в плоскость YZ"},
        {13, "Установить в плоскость ZX"},
        {14, "Увеличить во весь экран выделением рамкой"},
        {15, "Выбор цвета рисунка"},
        {16, "Выбор цвета фона"},
        {17, "Подсветка чертежа лампами"},
        {18, "Передвижение ламп подсветки чертежа"},
        {19, "Чертить полигоны"},
        {20, "Установить точки привязки"},
        {21, "Показывать выравнивающие линии"},
        {22, "Показывать установленные точки привязок"},
        {23, "Разбивать на отдельные боксы"},
        {24, "Показывать координатные оси"},
        {25, "Сдвиг выделеных полигонов"},
        {26, "Вращение выделеных вершин вокруг координатных осей"},
        {27, "Повершинная закраска полигонов"},
        {28, "Паралельная проекция"},
        {29, "Перспективная проекция"},
        {30, "Перенос и разворот камеры, объектов и шарниров"},
        {31, "Показать камеру, место вставки объектов и шарниры"},
        {32, "Закрасить полигон цветом"},
        {33, "Натянуть на полигон текстуру"},
        {34, "Выбор текстуры и ее параметры"},
        {35, "Установить границы движения AO"},
        {36, "Закрепить введенное значение"},
        {37, nullptr},
        {38, nullptr},
        {39, nullptr},
        {40, "Выделить рамкой"},
        {41, "Выделить наведением на ребро полигона"},
        {42, "Чертить стандартную фигуру"},
        {43, "Сдвиг выделеных вершин"},
        {44, "Деление полигона по двум вершинам"},
        {45, "Вращение выделеных полигонов вокруг координатных осей"},
        {46, "Передвижение выделеной вершины"},
        {47, "Добавить / Удалить вершину"},
        {48, "Вытянуть объемные полигоны"},
        {49, "Всплывающее меню"},
        {50, "Твердотельный чертеж"},
    };
    for (const HintCase& c : kCases) {
        // Reset on every pass, so a hint left by the previous position cannot make a case with no
        // hint pass.
        g_StatusText = "прежний текст";
        g_HoverButton = c.index;
        dlg->ShowPaletteHint();
        // Streaming the index names the failing position, since one loop covers all of them.
        EXPECT_EQ(g_StatusText, c.hint ? c.hint : "прежний текст") << c.index;
    }
}

// Each case pairs a button kind and state with the image expected while hovered and the image
// expected once the mouse leaves; the ids are compared as given, through FindIcon.
TEST_F(PaletteHoverTest, HoverAndRestoredImagesFollowTheButtonsKindAndState)
{
    struct ImageCase {
        int index;
        int state;        // BUTTON_UP / BUTTON_DOWN for two-state buttons
        int undoPressed;  // undo only
        int pointCount;   // what the drawing holds when the mouse leaves
        UINT hoverImage;
        UINT restoredImage;
    };
    const ImageCase kCases[] = {
        {PALETTE_ROTATE_VIEW, BUTTON_UP, 0, 0, 191, 190},  // a radio button
        {PALETTE_SHOW_AXES, BUTTON_UP, 0, 0, 236, 235},    // a toggle, up
        {PALETTE_SHOW_AXES, BUTTON_DOWN, 0, 0, 238, 237},  // a toggle, down
        {PALETTE_UNDO, 0, 0, 5, 158, 157},                 // undo with points left
        {PALETTE_UNDO, 0, 1, 5, 159, 157},                 // undo held pressed
        {PALETTE_UNDO, 0, 0, 0, 158, 196},                 // undo leaving an empty drawing
        {PALETTE_REDO, 0, 0, 0, 161, 160},
    };
    for (const ImageCase& c : kCases) {
        // Each case starts from no highlight, so the previous case's button is never taken for the
        // one to restore.
        ResetHover();
        // Only two-state buttons carry a pointer to their state member in g_Palette; for the
        // others, such as undo and redo, that pointer is null and the state column is unused.
        if (const PaletteButton* button = FindPaletteButton(c.index); button->state != nullptr)
            g_Palette.*button->state = c.state;
        g_UndoPressed = c.undoPressed;
        MoveOnto(c.index);
        EXPECT_EQ(IconOf(c.index), platform::FindIcon(c.hoverImage)) << c.index;
        EXPECT_EQ(g_PrevHighlightButton, c.index);
        // The point count is set only for the moment of leaving, because undo's restored image
        // depends on it: with 5 points it gets 157, with 0 it gets 196.
        g_PointCount = c.pointCount;
        MoveOnto(PALETTE_NONE);
        // Put back at once, so later cases and tests see an empty drawing.
        g_PointCount = 0;
        EXPECT_EQ(IconOf(c.index), platform::FindIcon(c.restoredImage)) << c.index;
    }
}

TEST_F(PaletteHoverTest, MovingStraightToAnotherButtonRestoresTheFirstAndHighlightsTheSecond)
{
    MoveOnto(PALETTE_ZOOM);
    MoveOnto(PALETTE_PAN);
    // Going straight from zoom to pan, with no move off the palette between, must still put zoom's
    // image back and highlight pan.
    EXPECT_EQ(IconOf(PALETTE_ZOOM), platform::FindIcon(193));
    EXPECT_EQ(IconOf(PALETTE_PAN), platform::FindIcon(167));
    EXPECT_EQ(g_PrevHighlightButton, PALETTE_PAN);
}

TEST_F(PaletteHoverTest, MovingWithinOneButtonChangesNothing)
{
    MoveOnto(PALETTE_ZOOM);
    // Gives zoom an image other than its hover one; if the second move onto zoom repainted it, the
    // hover image would come back and the check below would fail.
    ControlOf(PALETTE_ZOOM)->SetIcon(dlg->PaletteIcon(157));  // anything but its hover image
    MoveOnto(PALETTE_ZOOM);
    EXPECT_EQ(IconOf(PALETTE_ZOOM), platform::FindIcon(157));
}

TEST_F(PaletteHoverTest, LeavingThePaletteRestoresUndoActiveAndForgetsTheHighlight)
{
    g_PointCount = 0;
    MoveOnto(PALETTE_UNDO);
    // With 0 points, leaving the palette this way gives undo 157, while moving off it in the image
    // test with 0 points gives 196.
    dlg->ClearPaletteHighlight();
    EXPECT_EQ(IconOf(PALETTE_UNDO), platform::FindIcon(157));
    EXPECT_EQ(g_HighlightButton, PALETTE_NONE);
    EXPECT_EQ(g_PrevHighlightButton, PALETTE_NONE);
}

TEST_F(PaletteHoverTest, HoveringASwatchRaisesItAndLeavingItWipesTheBevel)
{
    const CPoint corner = kDrawingSwatch;
    MoveOnto(PALETTE_DRAWING_COLOR);
    EXPECT_EQ(g_DrawingSwatchState, SWATCH_HOVER);
    // The pixel 20 below the swatch corner lies on its bevel: white while the swatch is raised,
    // the button face once the highlight moves to the other swatch.
    EXPECT_EQ(SurfacePixel(corner.x, corner.y + 20), RGB(255, 255, 255));
    MoveOnto(PALETTE_BACKGROUND_COLOR);
    EXPECT_EQ(g_DrawingSwatchState, SWATCH_NORMAL);
    EXPECT_EQ(g_BackgroundSwatchState, SWATCH_HOVER);
    EXPECT_EQ(SurfacePixel(corner.x, corner.y + 20), GetSysColor(COLOR_BTNFACE));
}

TEST_F(PaletteHoverTest, HoveringALockBoxRaisesOnlyThatBox)
{
    // The lock-box corners come from the per-slot position tables, so the pixels checked follow
    // wherever the palette places slots 2 and 3.
    const CPoint second(g_DimensionLockX[2], g_DimensionLockY[2]);
    const CPoint third(g_DimensionLockX[3], g_DimensionLockY[3]);
    MoveOnto(PALETTE_DIMENSION_FIELD_2);
    EXPECT_EQ(g_DimensionHover[2], 1);
    EXPECT_EQ(g_DimensionHover[3], 0);
    // The repaint flag for slot 2 is expected to be clear again by the time the highlight call
    // returns.
    EXPECT_EQ(g_DimensionRepaint[2], 0);
    EXPECT_EQ(SurfacePixel(second.x, second.y + 5), RGB(255, 255, 255));
    MoveOnto(PALETTE_DIMENSION_FIELD_3);
    EXPECT_EQ(g_DimensionHover[2], 0);
    // 5 pixels below the corner, the box that lost the hover turns black again while the newly
    // hovered one turns white.
    EXPECT_EQ(SurfacePixel(second.x, second.y + 5), RGB(0, 0, 0));
    EXPECT_EQ(SurfacePixel(third.x, third.y + 5), RGB(255, 255, 255));
}

}  // namespace
