// The weapon's effects in the running window: the three pictures chosen
// through the file dialog, the explosion frames with their capacity and
// their clearing, the flash point and the weapon properties dialog.
#include "PolygonStreamFixture.h"

#include "documents/TextureLocator.h"
#include "platform/qt/CommonDialogs.h"
#include "resources/ResourceIds.h"
#include "shell/Capacity.h"
#include "shell/SkeletonTables.h"
#include "support/RecordingResponder.h"

#include <string>
#include <vector>

namespace {

// The value a picture holds when none is chosen. Tests set pictures to it and expect it after a
// cancel or a clear.
constexpr char kNone[] = "!?";
constexpr char kClosePolygonText[] = "Незавершенный полигон будет завершен автоматически.";
// The longer text, with its leading spaces, is expected when the plane must change. The shorter
// one is expected when the plane is already ZX.
const std::string kPlaneAndCloseText =
    "             Чертеж устанавливается в плоскость XZ.\nНезавершенный полигон будет завершен автоматически.";

// The report after adding frame n, counted from 1, with the path in parentheses on a second line.
std::string FrameAddedText(int n, const std::string& path)
{
    return "Для отображения анимированной текстуры разрава на стенах от выстрела добавлена " + std::to_string(n) +
           "_я тестура:\n(" + path + ")";
}

// The loader's error text, expected only when the chosen file cannot be read.
std::string LoaderRefusal(const std::string& path) { return "Failed to open DIB file " + path + "."; }

class WeaponEffectsTest : public PolygonStreamFixture {
protected:
    void ExpectTextureDialogsAsked()
    {
        // At least one file dialog must have been recorded. Each one must be an open dialog with
        // the BMP name, extension and filter.
        ASSERT_FALSE(files.seen.empty());
        for (const RecordingResponder::Seen& seen : files.seen) {
            EXPECT_TRUE(seen.open);
            EXPECT_EQ(seen.initialName, "*.bmp*");
            EXPECT_EQ(seen.extension, "*");
            EXPECT_EQ(seen.filter, "Файлы с расширением (*.bmp*)| *.bmp* ||");
        }
    }

    // Queues the path and the confirmation for frame n, then runs the command. n must be the frame
    // count after the addition.
    void AddFrame(const std::string& path, int n)
    {
        files.ExpectFileDialog(path);
        files.ExpectMessageBox(FrameAddedText(n, path), IDOK, 0);
        dlg->OnCommand(ID_CHOOSE_EXPLOSION_TEXTURE);
        ASSERT_TRUE(files.AllConsumed()) << n;
    }

    // Takes the place of the fixture's responder while it lives.
    RecordingResponder files;
};

// Runs each of the two picture commands against each of three answers. The picture and its chosen
// copy must both end as expected, and an unreadable file is kept after its error is shown.
TEST_F(WeaponEffectsTest, ShotAndFlashTakeAConfirmedPathAndReportAnUnreadableFileButKeepIt)
{
    struct PictureCase {
        const char* name;
        UINT command;
        // Pointers to the globals each command writes, so one loop can check either picture.
        std::string* picture;
        std::string* chosen;
    };
    const PictureCase kPictures[] = {
        {"shot", ID_CHOOSE_SHOT_TEXTURE, &g_ShotTexture, &g_ChosenShotTexture},
        {"flash", ID_CHOOSE_FLASH_TEXTURE, &g_FlashTexture, &g_ChosenFlashTexture},
    };
    struct AnswerCase {
        const char* name;
        std::string answer;  // empty: cancelled
        std::string expected;
        bool unreadable;
    };
    const AnswerCase kAnswers[] = {
        {"readable", kTextureBmp, kTextureBmp, false},
        {"cancelled", "", kNone, false},
        {"unreadable", kMissingBmp, kMissingBmp, true},
    };
    for (const PictureCase& p : kPictures) {
        for (const AnswerCase& a : kAnswers) {
            *p.picture = *p.chosen = kNone;
            if (a.answer.empty())
                files.ExpectFileDialogCancel();
            else
                files.ExpectFileDialog(a.answer);
            if (a.unreadable)
                files.ExpectMessageBox(LoaderRefusal(a.answer), IDOK);
            // Clears the record of shown boxes, so the size check below counts only this case's
            // box.
            files.boxes.clear();

            dlg->OnCommand(p.command);

            EXPECT_TRUE(files.AllConsumed()) << p.name << " " << a.name;
            EXPECT_EQ(*p.picture, a.expected) << p.name << " " << a.name;
            EXPECT_EQ(*p.chosen, a.expected) << p.name << " " << a.name;
            if (a.unreadable) {
                // An unreadable file gives exactly one box, captioned "Error".
                ASSERT_EQ(files.boxes.size(), 1u);
                EXPECT_EQ(files.boxes[0].caption, "Error");
            }
        }
    }
    ExpectTextureDialogsAsked();
}

// After each confirmation, the second and third paths also bring the loader's refusal. All three
// are stored anyway.
TEST_F(WeaponEffectsTest, ThreeFramesClearedLeaveNoneAndTheNextIsFrameOneAgain)
{
    const std::string paths[] = {kTextureBmp, kTextureBmp + "?", kTextureBmp + "!"};
    // The first frame is readable, so only its confirmation is queued.
    files.ExpectFileDialog(paths[0]);
    files.ExpectMessageBox(FrameAddedText(1, paths[0]), IDOK, 0);
    dlg->OnCommand(ID_CHOOSE_EXPLOSION_TEXTURE);
    for (int k = 1; k < 3; ++k) {
        files.ExpectFileDialog(paths[k]);
        files.ExpectMessageBox(FrameAddedText(k + 1, paths[k]), IDOK, 0);
        files.ExpectMessageBox(LoaderRefusal(paths[k]), IDOK);
        dlg->OnCommand(ID_CHOOSE_EXPLOSION_TEXTURE);
    }
    ASSERT_TRUE(files.AllConsumed());
    ASSERT_EQ(g_ExplosionTextureCount, 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(g_ExplosionTexture[k], paths[k]) << k;
    // The chosen frame is the last one added.
    EXPECT_EQ(g_ChosenExplosionTexture, paths[2]);

    dlg->OnCommand(ID_CLEAR_EXPLOSION_TEXTURES);  // no box

    // Clearing resets the count, every used slot, the chosen frame and the index.
    EXPECT_EQ(g_ExplosionTextureCount, 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(g_ExplosionTexture[k], kNone) << k;
    EXPECT_EQ(g_ChosenExplosionTexture, kNone);
    EXPECT_EQ(g_ExplosionTextureIndex, 0);

    // After clearing, the numbering restarts at 1 and the frame goes into slot 0.
    ASSERT_NO_FATAL_FAILURE(AddFrame(kTextureBmp, 1));
    EXPECT_EQ(g_ExplosionTexture[0], kTextureBmp);
    EXPECT_EQ(g_ExplosionTextureCount, 1);
    ExpectTextureDialogsAsked();
}

TEST_F(WeaponEffectsTest, CancelledFrameAddsNothing)
{
    files.ExpectFileDialogCancel();
    dlg->OnCommand(ID_CHOOSE_EXPLOSION_TEXTURE);
    EXPECT_EQ(g_ExplosionTextureCount, 0);
    EXPECT_EQ(g_ChosenExplosionTexture, kNone);
}

TEST_F(WeaponEffectsTest, FiftyFirstFrameIsRefusedBeforeTheFileDialog)
{
    // Every slot is filled, so the last slot's path ends in capacity - 1, which the checks below
    // give as 49.
    for (int k = 0; k < kExplosionFrameCapacity; ++k)
        g_ExplosionTexture[k] = "/frames/" + std::to_string(k) + ".bmp";
    g_ExplosionTextureCount = kExplosionFrameCapacity;
    g_ChosenExplosionTexture = g_ExplosionTexture[kExplosionFrameCapacity - 1];
    // The refusal comes first. No file dialog is queued, so asking for a file would fail the test.
    files.ExpectMessageBox(CapacityRefusalText(kExplosionFrameCapacity, kExplosionFramesTableName), IDOK,
                           MB_ICONSTOP);

    dlg->OnCommand(ID_CHOOSE_EXPLOSION_TEXTURE);  // a file dialog would fail the test

    EXPECT_TRUE(files.AllConsumed());
    EXPECT_EQ(g_ExplosionTextureCount, kExplosionFrameCapacity);
    EXPECT_EQ(g_ExplosionTexture[kExplosionFrameCapacity - 1], "/frames/49.bmp");
    EXPECT_EQ(g_ChosenExplosionTexture, "/frames/49.bmp");
}

TEST_F(WeaponEffectsTest, FlashPointIsSetInAControlledObjectDocumentOnly)
{
    struct KindCase {
        int kind;
        int set;
    };
    const KindCase kCases[] = {
        {DOC_PROJECT, 0}, {DOC_AUTONOMOUS_OBJECT, 0}, {DOC_STATIC_OBJECT, 0}, {DOC_CONTROLLED_OBJECT, 1}};
    // The origin marker's coordinates, which the flash point takes when it is set.
    g_OriginMarkerX = 12.0, g_OriginMarkerY = -7.0, g_OriginMarkerZ = 30.0;
    for (const KindCase& c : kCases) {
        // Every case starts in the YX plane, so a move to ZX shows that the point was set.
        dlg->ApplyPlanePreset(PLANE_YX);
        g_DocumentKind = c.kind;
        g_FlashPointSet = 0;
        g_FlashPointX = g_FlashPointY = g_FlashPointZ = 0.0;
        // A nonzero offset shows whether setting the point clears it to 0.
        g_FlashPointOffsetX = 5.0;

        dlg->OnCommand(ID_SET_FLASH_POINT);

        EXPECT_EQ(g_FlashPointSet, c.set) << c.kind;
        EXPECT_EQ(g_DrawingPlane, c.set ? PLANE_ZX : PLANE_YX) << c.kind;
        EXPECT_EQ(g_FlashPointX, c.set ? 12.0 : 0.0) << c.kind;
        EXPECT_EQ(g_FlashPointY, c.set ? -7.0 : 0.0) << c.kind;
        EXPECT_EQ(g_FlashPointZ, c.set ? 30.0 : 0.0) << c.kind;
        EXPECT_EQ(g_FlashPointOffsetX, c.set ? 0.0 : 5.0) << c.kind;
    }
}

TEST_F(WeaponEffectsTest, FlashPointClosesAnOpenPolygonAndGoesToPlaneZX)
{
    struct PlaneCase {
        int plane;
        std::string message;
    };
    const PlaneCase kCases[] = {
        {PLANE_YX, kPlaneAndCloseText}, {PLANE_YZ, kPlaneAndCloseText}, {PLANE_ZX, kClosePolygonText}};
    for (const PlaneCase& c : kCases) {
        ResetDrawingState();
        g_DocumentKind = DOC_CONTROLLED_OBJECT;
        dlg->ApplyPlanePreset(c.plane);
        const CPoint a(static_cast<int>(kCx) - 60, static_cast<int>(kCy) - 40);
        const CPoint b(static_cast<int>(kCx) + 40, static_cast<int>(kCy) - 40);
        const CPoint d(static_cast<int>(kCx) + 40, static_cast<int>(kCy) + 50);
        // Two drags, from a to b and from b to d, leave an open polygon of three points.
        Drag(a, b);
        Drag(b, d);
        ASSERT_EQ(g_PolygonInProgress, 1) << c.plane;
        ASSERT_EQ(g_PointCount, 3) << c.plane;
        // The highlight is set so the test can see the command clear it.
        g_HighlightButton = PALETTE_UNDO;
        files.ExpectMessageBox(c.message, IDOK, 0);

        dlg->OnCommand(ID_SET_FLASH_POINT);

        EXPECT_TRUE(files.AllConsumed()) << c.plane;
        EXPECT_EQ(g_PolygonInProgress, 0) << c.plane;
        ASSERT_EQ(g_PointCount, 4) << c.plane;
        // Point 4 repeats point 1 and is marked as the polygon's end.
        EXPECT_EQ(g_PolygonEnd[4], 1) << c.plane;
        EXPECT_EQ(g_PointX[4], g_PointX[1]) << c.plane;
        EXPECT_EQ(g_PointY[4], g_PointY[1]) << c.plane;
        EXPECT_EQ(g_PointZ[4], g_PointZ[1]) << c.plane;
        EXPECT_EQ(g_DrawingPlane, PLANE_ZX) << c.plane;
        // The palette must show ZX down and the other two planes up.
        EXPECT_EQ(g_Palette.PlaneZXButton, BUTTON_DOWN) << c.plane;
        EXPECT_EQ(g_Palette.PlaneYXButton, BUTTON_UP) << c.plane;
        EXPECT_EQ(g_Palette.PlaneYZButton, BUTTON_UP) << c.plane;
        EXPECT_EQ(g_HighlightButton, PALETTE_NONE) << c.plane;
        EXPECT_EQ(g_FlashPointSet, 1) << c.plane;
    }
}

TEST_F(WeaponEffectsTest, WeaponPropertiesShowTwoButtonsThatCloseItAndChangeNothing)
{
    for (UINT button : {IDOK, IDCANCEL}) {
        g_ShotTexture = kTextureBmp;
        g_ExplosionTextureCount = 0;
        // The callback runs while the dialog is modal. It checks the caption and button texts,
        // then presses one button, which must end the dialog.
        files.ExpectModalDialog([button](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Свойства оружия");
            EXPECT_EQ(d.GetDlgItemText(IDOK), "Принять");
            EXPECT_EQ(d.GetDlgItemText(IDCANCEL), "Закрыть");
            d.PressButton(button);
            EXPECT_TRUE(d.IsModalEnded());
        });

        dlg->OnCommand(ID_WEAPON_PROPERTIES);

        EXPECT_TRUE(files.AllConsumed()) << button;
        // Neither button changes the shot picture or the frame count.
        EXPECT_EQ(g_ShotTexture, kTextureBmp);
        EXPECT_EQ(g_ExplosionTextureCount, 0);
    }
}

}  // namespace
