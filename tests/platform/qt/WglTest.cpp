/*
 * Tests the WGL layer over a dialog's shared pixel surface. A static control gets a client DC, a
 * pixel format chosen from the editor's descriptor and a rendering context. A frame rendered with
 * fixed-function GL is then copied by SwapBuffers into the surface at the control's rectangle. The
 * fixture owns the dialog and a deque of views, and deletes their contexts before destroying the
 * window. Pixel checks snapshot the surface, render, and compare every pixel: the expected picture
 * inside the control and the snapshot outside it. Further tests cover GDI drawing between swaps,
 * resizing, two contexts, GL pack state, the pixel-format rules and the format queries.
 */
#include "platform/qt/Wgl.h"

#include "platform/qt/Dialog.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Resources.h"
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <deque>
#include <vector>

namespace {

constexpr UINT kTemplateId = 61001;
constexpr UINT kViewId = 124;
constexpr UINT kPreviewId = 125;
constexpr UINT kSpareId = 126;
const CRect kViewRect(20, 30, 120, 90);        // 100 x 60
const CRect kPreviewRect(150, 30, 190, 70);    // 40 x 40
// The control that never gets a pixel format.
const CRect kSpareRect(150, 100, 170, 120);
constexpr CSize kClientSize(240, 160);

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
// Differs from every rendered colour, so a GDI mark can be told apart from GL output.
constexpr COLORREF kGdiColor = RGB(10, 200, 30);

// The descriptor the editor asks for.
PIXELFORMATDESCRIPTOR EditorDescriptor()
{
    PIXELFORMATDESCRIPTOR pfd;
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cRedBits = 8;
    pfd.cRedShift = 16;
    pfd.cGreenBits = 8;
    pfd.cGreenShift = 8;
    pfd.cBlueBits = 8;
    pfd.cAccumBits = 64;
    pfd.cAccumRedBits = pfd.cAccumGreenBits = pfd.cAccumBlueBits = 16;
    // These are requests; EditorDescriptorGetsDepthAndDoubleBuffering only requires at least 16
    // depth bits from the format chosen.
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// What a control's rendering context needs, as the editor keeps it.
struct GLView {
    // Held on the heap so that the CClientDC keeps one address while the GLView is moved into the
    // deque; wglGetCurrentDC is compared with that pointer.
    std::unique_ptr<CClientDC> dc;
    HGLRC context = nullptr;
};

// A picture whose top-left quarter is `quad` on a `clear` background, in the
// control's client coordinates; lopsided both ways, so a mirrored copy shows.
COLORREF ExpectedPicture(CPoint p, CSize size, COLORREF clear, COLORREF quad)
{
    // Example: for kViewRect, which is 100 x 60, points with x < 50 and y < 30 are quad and the
    // rest are clear.
    return p.x < size.cx / 2 && p.y < size.cy / 2 ? quad : clear;
}

std::vector<COLORREF> Snapshot(const platform::PixelSurface& surface)
{
    std::vector<COLORREF> pixels;
    // Row-major, so pixel (x, y) is at index y * Width() + x, the same index Mismatches reads.
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            pixels.push_back(surface.PixelAt(x, y));
    return pixels;
}

class WglWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three static controls: the main view, the preview and the spare one.
        DialogTemplate dialog{"GL", kClientSize, 0,
                              {{ControlKind::Static, kViewId, "", kViewRect},
                               {ControlKind::Static, kPreviewId, "", kPreviewRect},
                               {ControlKind::Static, kSpareId, "", kSpareRect}}};
        platform::RegisterDialogTemplate(kTemplateId, dialog);
        m_window = std::make_unique<CDialog>(kTemplateId);
        // The dialog is created and BeginModal returns, leaving the test thread free to render
        // into it.
        ASSERT_TRUE(m_window->BeginModal(false));
        ASSERT_NE(Surface(), nullptr);
    }

    void TearDown() override
    {
        // Contexts go before the window that owns their controls.
        for (GLView& view : m_views)
            wglDeleteContext(view.context);
        m_views.clear();
        m_window->DestroyWindow();
    }

    platform::PixelSurface* Surface() { return m_window->GetSurface(); }
    CWnd* Control(UINT id) { return m_window->GetDlgItem(static_cast<int>(id)); }

    // Works in the editor's order: DC, choose a format, set it, create the context. The last step
    // fails without a format, as ContextNeedsAPixelFormatFirst shows. EXPECT is used because
    // ASSERT cannot return from a function that returns a reference.
    GLView& MakeView(UINT id)
    {
        GLView view;
        view.dc = std::make_unique<CClientDC>(Control(id));
        const PIXELFORMATDESCRIPTOR pfd = EditorDescriptor();
        const int format = ChoosePixelFormat(view.dc.get(), &pfd);
        EXPECT_TRUE(SetPixelFormat(view.dc.get(), format, &pfd));
        view.context = wglCreateContext(view.dc.get());
        EXPECT_NE(view.context, nullptr);
        // A deque leaves existing elements in place on push_back, so a reference returned earlier
        // stays valid after another MakeView.
        m_views.push_back(std::move(view));
        return m_views.back();
    }

    // One frame as the editor draws it: clear, a quad over the top-left
    // quarter in window-like coordinates, swap.
    void Render(GLView& view, COLORREF clear, COLORREF quad)
    {
        ASSERT_TRUE(wglMakeCurrent(view.dc.get(), view.context));
        const CSize size = ClientSize(view);
        // The size is read from the control each frame, so a control moved with MoveWindow is
        // drawn at its new size.
        glViewport(0, 0, size.cx, size.cy);
        glClearColor(GetRValue(clear) / 255.0f, GetGValue(clear) / 255.0f, GetBValue(clear) / 255.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Bottom and top are swapped, so y grows downward as in window coordinates and the quad
        // lands top-left, as ExpectedPicture assumes.
        glOrtho(0, size.cx, size.cy, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3ub(static_cast<GLubyte>(GetRValue(quad)), static_cast<GLubyte>(GetGValue(quad)),
                   static_cast<GLubyte>(GetBValue(quad)));
        glBegin(GL_QUADS);
        glVertex2i(0, 0);
        glVertex2i(size.cx / 2, 0);
        // For a 100 x 60 control the quad covers 0..50 by 0..30.
        glVertex2i(size.cx / 2, size.cy / 2);
        glVertex2i(0, size.cy / 2);
        glEnd();
        glFlush();
        // The swap is what copies the frame into the dialog's surface; callers read the surface
        // right after it, without pumping events.
        ASSERT_TRUE(SwapBuffers(view.dc.get()));
    }

    CSize ClientSize(const GLView& view) const
    {
        CRect client;
        view.dc->GetWindow()->GetClientRect(&client);
        return client.Size();
    }

    // Counts pixels of the surface that differ from the picture inside
    // `place` and from `before` outside it.
    int Mismatches(const CRect& place, COLORREF clear, COLORREF quad, const std::vector<COLORREF>& before)
    {
        int wrong = 0;
        platform::PixelSurface& surface = *Surface();
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                const CPoint p(x, y);
                const COLORREF expected =
                    place.PtInRect(p) ? ExpectedPicture(p - place.TopLeft(), place.Size(), clear, quad)
                                      : before[static_cast<std::size_t>(y * surface.Width() + x)];
                // The post-increment is 0 only for the first wrong pixel, so a wholly wrong frame
                // gives one failure line plus the count.
                if (surface.PixelAt(x, y) != expected && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
            }
        }
        return wrong;
    }

    std::unique_ptr<CDialog> m_window;
    std::deque<GLView> m_views;
};

TEST_F(WglWindow, SwapShowsThePictureExactlyInTheControlsRectangle)
{
    GLView& view = MakeView(kViewId);
    // Taken before the frame, so any change outside the control's rectangle shows up as a
    // mismatch.
    const std::vector<COLORREF> before = Snapshot(*Surface());

    Render(view, kBlue, kRed);

    EXPECT_EQ(Mismatches(kViewRect, kBlue, kRed, before), 0);
}

TEST_F(WglWindow, GdiDrawnAfterSwapStaysUntilTheNextSwap)
{
    GLView& view = MakeView(kViewId);
    Render(view, kBlue, kRed);
    const CRect mark(60, 10, 70, 20);  // in the control's client coordinates
    // The mark covers x 60..69, in the right half of the 100-wide control, so it lies on the blue
    // clear colour and not on the red quad.
    CClientDC(Control(kViewId)).FillSolidRect(&mark, kGdiColor);
    // In surface coordinates the mark starts at (80, 40).
    const CPoint inMark = kViewRect.TopLeft() + mark.TopLeft();

    // A repaint pass must not wipe the mark.
    platform::test::PumpEvents();
    EXPECT_EQ(Surface()->PixelAt(inMark.x, inMark.y), kGdiColor);

    Render(view, kBlue, kRed);
    // The next swap replaces the whole control area, mark included, with the fresh frame, which is
    // blue there.
    EXPECT_EQ(Surface()->PixelAt(inMark.x, inMark.y), kBlue);
}

TEST_F(WglWindow, ResizedControlIsCoveredAtItsNewSize)
{
    GLView& view = MakeView(kViewId);
    Render(view, kBlue, kRed);
    // 120 x 100 at (10,20), so the quad should now cover 60 x 50.
    const CRect larger(10, 20, 130, 120);

    Control(kViewId)->MoveWindow(larger);
    // Taken after the move, so whatever the move left outside the new rectangle is what is
    // expected there.
    const std::vector<COLORREF> before = Snapshot(*Surface());
    Render(view, kGreen, kYellow);

    EXPECT_EQ(Mismatches(larger, kGreen, kYellow, before), 0);
}

TEST_F(WglWindow, TwoContextsKeepTheirOwnPicturesAndState)
{
    GLView& view = MakeView(kViewId);
    GLView& preview = MakeView(kPreviewId);
    Render(view, kBlue, kRed);
    Render(preview, kGreen, kYellow);
    // Includes the preview's frame, so only the view's area is under test next.
    const std::vector<COLORREF> afterPreview = Snapshot(*Surface());

    // The view's context still has its own clear colour after the preview's frame.
    ASSERT_TRUE(wglMakeCurrent(view.dc.get(), view.context));
    // Only a clear: if the preview's green clear colour had reached the view's context, the view
    // would turn green. With its own state it is all blue, hence quad = clear = kBlue.
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(SwapBuffers(view.dc.get()));

    EXPECT_EQ(Mismatches(kViewRect, kBlue, kBlue, afterPreview), 0);
    // The view's context and DC are still current after its swap.
    EXPECT_EQ(wglGetCurrentContext(), view.context);
    EXPECT_EQ(wglGetCurrentDC(), view.dc.get());
}

TEST_F(WglWindow, SwapKeepsTheProgramsPackState)
{
    GLView& view = MakeView(kViewId);
    ASSERT_TRUE(wglMakeCurrent(view.dc.get(), view.context));
    // Values unlike the defaults, set in the view's context; after a full frame and swap they must
    // read back unchanged, with no GL error pending.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 7);

    Render(view, kBlue, kRed);

    GLint alignment = 0, rowLength = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    EXPECT_EQ(alignment, 1);
    EXPECT_EQ(rowLength, 7);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WglWindow, ContextNeedsAPixelFormatFirst)
{
    CClientDC dc(Control(kSpareId));
    // 0 means no format has been set on this DC.
    EXPECT_EQ(GetPixelFormat(&dc), 0);
    EXPECT_EQ(wglCreateContext(&dc), nullptr);
    EXPECT_FALSE(SwapBuffers(&dc));
}

TEST_F(WglWindow, FormatIsKeptWhileAContextLives)
{
    GLView& view = MakeView(kViewId);
    const int format = GetPixelFormat(view.dc.get());
    const int count = DescribePixelFormat(view.dc.get(), format, 0, nullptr);
    ASSERT_GT(count, 1);
    // Another valid index: 2 when the current one is 1, else 1. count > 1 makes sure it exists.
    const int other = format == 1 ? 2 : 1;

    // Setting the same format again succeeds, but a different one is refused while the context
    // lives, and the format stays.
    EXPECT_TRUE(SetPixelFormat(view.dc.get(), format, nullptr));
    EXPECT_FALSE(SetPixelFormat(view.dc.get(), other, nullptr));
    EXPECT_EQ(GetPixelFormat(view.dc.get()), format);
}

TEST_F(WglWindow, DeletingTheCurrentContextLeavesNoneCurrent)
{
    GLView& view = MakeView(kViewId);
    ASSERT_TRUE(wglMakeCurrent(view.dc.get(), view.context));

    EXPECT_TRUE(wglDeleteContext(view.context));
    // Nulled so that TearDown does not delete it a second time.
    view.context = nullptr;

    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
}

TEST(PixelFormat, EditorDescriptorGetsDepthAndDoubleBuffering)
{
    const PIXELFORMATDESCRIPTOR wanted = EditorDescriptor();
    // A null DC is accepted here for choosing and describing formats.
    const int format = ChoosePixelFormat(nullptr, &wanted);
    ASSERT_GE(format, 1);

    PIXELFORMATDESCRIPTOR got;
    const int count = DescribePixelFormat(nullptr, format, sizeof got, &got);

    // DescribePixelFormat returns the number of formats, which must reach the chosen index.
    EXPECT_GE(count, format);
    EXPECT_GE(got.cDepthBits, 16);
    EXPECT_GE(got.cStencilBits, 8);
    EXPECT_EQ(got.cRedBits, 8);
    EXPECT_TRUE(got.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_TRUE(got.dwFlags & PFD_SUPPORT_OPENGL);
    EXPECT_EQ(got.iPixelType, PFD_TYPE_RGBA);
}

TEST(PixelFormat, BadIndexHasNoDescription)
{
    PIXELFORMATDESCRIPTOR pfd;
    const int count = DescribePixelFormat(nullptr, 1, sizeof pfd, &pfd);
    ASSERT_GT(count, 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, 0, sizeof pfd, &pfd), 0);
    // Valid indices run from 1 to count, so 0 and count + 1 both give 0.
    EXPECT_EQ(DescribePixelFormat(nullptr, count + 1, sizeof pfd, &pfd), 0);
}

}  // namespace
