// Headless start-up, event pumping and injected input for tests.
#pragma once

#include "platform/qt/Window.h"

#include <string>
#include <vector>

namespace platform::test {

// Uses the offscreen display unless ORTAVEL_TEST_DISPLAY=1 asks for a real
// one; creates the toolkit application once.
void InitForTests(int& argc, char** argv);
// Ends the application InitForTests made; call before main returns.
void ShutdownAfterTests();
// Makes pixel-format choice fail as on a machine without OpenGL (false undoes it).
void SimulateMissingOpenGL(bool missing);

// Processes pending events (timers, posted paints) for `milliseconds`;
// 0 processes just what is pending.
void PumpEvents(int milliseconds = 0);

enum class MouseAction { Move, LeftDown, LeftUp, LeftDoubleClick, RightDown, RightUp, Wheel };
// Delivers a real toolkit event at `clientPoint` of `window` (to whatever
// native widget is there, as a user's mouse would), so it goes through the
// layer's dispatch: handlers, grab, context menu. `keyFlags`: MK_SHIFT, MK_CONTROL.
void SendMouse(CWnd& window, MouseAction action, CPoint clientPoint, UINT keyFlags = 0, int wheelDelta = 0);
// Press and release of a virtual key, to the focused widget of the window.
void SendKey(CWnd& window, int vk);
// Types `utf8` into the edit control `edit` as a user does: a click into it,
// Ctrl+A and Backspace to clear it, then a key press and release for each
// character, so the control notifies its parent after every keystroke.
void TypeText(CWnd& edit, const std::string& utf8);

// As if the user clicked the title bar's close box.
void RequestClose(CWnd& window);

// Ends the key that ModalDriver::HoldKey holds down; its release goes to the
// window that has the keyboard now.
void ReleaseHeldKey();
// How many times the window system has repeated the held key since it went down.
int HeldKeyRepeats();
// Runs the event loop until the held key has been repeated `count` more
// times, or for kGiveUpMs at most.
void WaitForHeldKeyRepeats(int count);

// A click on the title `title` ('&' marks ignored) of the menu bar of
// `window`, as a user's mouse would make it: true when a popup menu opened.
bool ClickMenuBarTitle(CWnd& window, const std::string& title);
bool IsPopupMenuOpen();
void ClosePopupMenus();

bool IsHeadless();

// The area a maximised window covers.
CRect AvailableScreenRect();

// The colour the screen shows at `clientPoint` of `window` (what was last
// presented, not a fresh rendering); CLR_INVALID when it cannot be read.
COLORREF GetScreenPixel(CWnd& window, CPoint clientPoint);

// A text of a window's control that, wrapped as the control wraps it and in
// the font the control draws with, needs more room than the control has.
struct CutText {
    std::string text;
    CSize needed;
    CSize available;
};
// Every shown static text of `window` that does not fit its control.
std::vector<CutText> CutStaticTexts(CWnd& window);
// Every shown push button, check box or radio button of `window` whose text
// does not fit: a push button's between its frame's sides less the margin
// the style keeps beside a text, the others' right of their box.
std::vector<CutText> CutButtonTexts(CWnd& window);
// Every shown line edit of `window` whose text, shown from its start, does
// not fit between the margins the edit keeps beside its text.
std::vector<CutText> CutLineEditTexts(CWnd& window);

// A line edit's text whose ink, as the edit draws it, spans fewer pixel rows
// than the same text drawn in the same font with room all round it: letters
// cut at the edit's top or bottom.
struct InkCutText {
    std::string text;
    int shownRows;
    int wholeRows;
};
// Every shown line edit of `window` that cuts its text's ink.
std::vector<InkCutText> InkCutLineEditTexts(CWnd& window);

// A text of a window's control whose words, drawn in the font the control
// draws with, run together: between two of them fewer blank pixel columns
// show than the font's space is wide.
struct RunTogetherText {
    std::string text;
    int narrowestGap;
    int spaceWidth;
};
// Every shown static text, group box title, button text and line edit's text
// of `window` that runs its words together.
std::vector<RunTogetherText> RunTogetherTexts(CWnd& window);

}  // namespace platform::test

namespace platform {
using test::InitForTests;
using test::ShutdownAfterTests;
}
