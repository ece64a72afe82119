/*
 * Answers the program's modal requests from a first-in, first-out queue of expectations that a
 * test fills through the Expect methods before the code under test runs. The constructor installs
 * the responder and the destructor puts back the one it replaced, then fails the test for each
 * expectation left unused. Each On handler records or describes its request, takes the next
 * expectation through TakeNext, checks it against what is actually shown and returns the scripted
 * answer. On any mismatch it answers IDCANCEL, false or 0, so the code under test follows its
 * cancel path.
 */
#include "support/ScriptedResponder.h"

#include "platform/qt/CommonDialogs.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Menu.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace {

// Demangles the dynamic type's name for failure messages; when demangling fails (nonzero status or
// a null result) the raw mangled name is used. The buffer is released with free because
// __cxa_demangle allocates it with malloc.
std::string ClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

// Names the four dialog answers the scripts use; any other value is printed as its number, so 7
// prints as "7" unless it equals one of the four constants.
std::string AnswerName(int answer)
{
    switch (answer) {
    case IDOK: return "IDOK";
    case IDCANCEL: return "IDCANCEL";
    case IDYES: return "IDYES";
    case IDNO: return "IDNO";
    default: return std::to_string(answer);
    }
}

// Zero and ANY get separate names, so a failure distinguishes "no icon" from "any icon".
std::string IconName(UINT icon)
{
    switch (icon) {
    case 0: return "no icon";
    case MB_ICONSTOP: return "MB_ICONSTOP";
    case MB_ICONQUESTION: return "MB_ICONQUESTION";
    case MB_ICONEXCLAMATION: return "MB_ICONEXCLAMATION";
    case MB_ICONINFORMATION: return "MB_ICONINFORMATION";
    case ScriptedResponder::ANY: return "any icon";
    default: return "icon " + std::to_string(icon);
    }
}

// Prints the three colour channels, for example a colour with red 255, green 128 and blue 0 as
// "RGB(255, 128, 0)"; 32 bytes hold the longest form.
std::string ColorName(COLORREF color)
{
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// Any button set other than the three listed counts as a single OK button, so an expected IDYES on
// a plain MB_OK box is reported as having no button.
bool BoxHasButton(const platform::MessageBoxRequest& box, int answer)
{
    switch (box.Buttons()) {
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    default: return answer == IDOK;
    }
}

// typeid on the reference gives the most derived dialog class, so the message names the concrete
// dialog rather than CDialog.
std::string DescribeDialog(CDialog& dialog)
{
    return "modal dialog " + ClassName(typeid(dialog)) + " \"" + dialog.GetWindowText() + "\" (template " +
           std::to_string(dialog.TemplateId()) + ")";
}

}  // namespace

// The previous responder is read before this one is installed, so nested responders restore each
// other in reverse order of creation.
ScriptedResponder::ScriptedResponder() : m_previous(platform::GetModalResponder())
{
    platform::SetModalResponder(this);
}

ScriptedResponder::~ScriptedResponder()
{
    // Restored before any failure is reported, so the failure report never runs with this
    // responder still installed.
    platform::SetModalResponder(m_previous);
    if (m_queue.empty())
        return;
    std::ostringstream left;
    for (const Expectation& expectation : m_queue)
        left << "\n  " << Describe(expectation);
    ADD_FAILURE() << m_queue.size() << " expected interaction(s) did not happen:" << left.str();
}

void ScriptedResponder::ExpectMessageBox(std::string textContains, int answer, UINT expectedIcon)
{
    // The empty function makes OnMessageBox skip the while-shown step.
    ExpectMessageBox(std::move(textContains), answer, expectedIcon, {});
}

void ScriptedResponder::ExpectMessageBox(std::string textContains, int answer, UINT expectedIcon,
                                         std::function<void()> whileShown)
{
    Expectation expectation(Kind::MessageBox);
    expectation.text = std::move(textContains);
    expectation.answer = answer;
    expectation.icon = expectedIcon;
    expectation.whileShown = std::move(whileShown);
    m_queue.push_back(std::move(expectation));
}

void ScriptedResponder::ExpectFileDialog(std::string path)
{
    Expectation expectation(Kind::FileDialog);
    expectation.text = std::move(path);
    m_queue.push_back(std::move(expectation));
}

void ScriptedResponder::ExpectFileDialogCancel()
{
    Expectation expectation(Kind::FileDialog);
    expectation.accept = false;
    m_queue.push_back(std::move(expectation));
}

void ScriptedResponder::ExpectColorDialog(COLORREF color)
{
    Expectation expectation(Kind::ColorDialog);
    expectation.color = color;
    m_queue.push_back(std::move(expectation));
}

void ScriptedResponder::ExpectColorDialogCancel()
{
    Expectation expectation(Kind::ColorDialog);
    expectation.accept = false;
    m_queue.push_back(std::move(expectation));
}

void ScriptedResponder::ExpectFolderDialog(std::string folder)
{
    Expectation expectation(Kind::FolderDialog);
    expectation.text = std::move(folder);
    m_queue.push_back(std::move(expectation));
}

void ScriptedResponder::ExpectModalDialog(std::function<void(CDialog&)> action)
{
    Expectation expectation(Kind::ModalDialog);
    expectation.action = std::move(action);
    m_queue.push_back(std::move(expectation));
}

void ScriptedResponder::ExpectPopupMenu(UINT command)
{
    Expectation expectation(Kind::PopupMenu);
    expectation.command = command;
    m_queue.push_back(std::move(expectation));
}

int ScriptedResponder::OnMessageBox(const platform::MessageBoxRequest& box)
{
    // Recorded before any matching, so boxes also holds boxes that fail or arrive with nothing
    // queued.
    boxes.push_back(box);
    const std::string what = "message box \"" + box.text + "\"";
    Expectation expected;
    if (!TakeNext(Kind::MessageBox, what, expected))
        return IDCANCEL;
    // An empty fragment is found at position 0 and so matches any text.
    if (box.text.find(expected.text) == std::string::npos) {
        ADD_FAILURE() << "Unexpected " << what << "; expected " << Describe(expected);
        return IDCANCEL;
    }
    // ANY skips the icon comparison entirely; 0 demands a box with no icon.
    if (expected.icon != ANY && box.Icon() != expected.icon) {
        ADD_FAILURE() << "The " << what << " shows " << IconName(box.Icon()) << ", expected "
                      << IconName(expected.icon);
        return IDCANCEL;
    }
    if (!BoxHasButton(box, expected.answer)) {
        ADD_FAILURE() << "The " << what << " has no button for " << AnswerName(expected.answer);
        return IDCANCEL;
    }
    // Runs only after the text, icon and button checks pass, while the box is still unanswered.
    if (expected.whileShown)
        expected.whileShown();
    return expected.answer;
}

bool ScriptedResponder::OnFileDialog(CFileDialog& dialog)
{
    const std::string what =
        std::string(dialog.IsOpenDialog() ? "open" : "save") + " file dialog (filter \"" + dialog.Filter() + "\")";
    Expectation expected;
    // A cancel expectation is consumed here just like an accepting one, and the dialog reports
    // false.
    if (!TakeNext(Kind::FileDialog, what, expected) || !expected.accept)
        return false;
    dialog.SetPathForResponder(expected.text);
    return true;
}

bool ScriptedResponder::OnColorDialog(CColorDialog& dialog)
{
    Expectation expected;
    if (!TakeNext(Kind::ColorDialog, "colour dialog on " + ColorName(dialog.InitialColor()), expected) ||
        !expected.accept)
        return false;
    dialog.SetColorForResponder(expected.color);
    return true;
}

bool ScriptedResponder::OnFolderDialog(const std::string& title, std::string& folder)
{
    Expectation expected;
    // There is no cancel form for folders; when the request is unexpected, `folder` is left as the
    // caller passed it.
    if (!TakeNext(Kind::FolderDialog, "folder dialog \"" + title + "\"", expected))
        return false;
    folder = expected.text;
    return true;
}

void ScriptedResponder::OnModalDialog(CDialog& dialog)
{
    Expectation expected;
    if (!TakeNext(Kind::ModalDialog, DescribeDialog(dialog), expected))
        return;
    // An empty action leaves the dialog untouched after the expectation is consumed.
    if (expected.action)
        expected.action(dialog);
}

UINT ScriptedResponder::OnPopupMenu(CMenu& menu, CPoint at)
{
    const std::string what = "popup menu at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
    Expectation expected;
    if (!TakeNext(Kind::PopupMenu, what, expected))
        return 0;
    // Command 0 stands for a dismissed menu and is returned without consulting the menu.
    if (expected.command != 0 && !menu.IsCommandChoosable(expected.command)) {
        ADD_FAILURE() << "The " << what << " offers no enabled command " << expected.command;
        return 0;
    }
    return expected.command;
}

bool ScriptedResponder::TakeNext(Kind kind, const std::string& what, Expectation& taken)
{
    if (m_queue.empty()) {
        ADD_FAILURE() << "Unexpected " << what << ": no interaction expected";
        return false;
    }
    if (m_queue.front().kind != kind) {
        // Left queued: the interaction it expects may still come.
        ADD_FAILURE() << "Unexpected " << what << "; expected " << Describe(m_queue.front());
        return false;
    }
    // The expectation is moved out before popping, so the caller owns its callbacks after the
    // queue forgets them.
    taken = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

std::string ScriptedResponder::Describe(const Expectation& expectation)
{
    switch (expectation.kind) {
    case Kind::MessageBox:
        return "message box containing \"" + expectation.text + "\" with " + IconName(expectation.icon) +
               ", answered " + AnswerName(expectation.answer);
    case Kind::FileDialog:
        return expectation.accept ? "file dialog answered \"" + expectation.text + "\"" : "file dialog cancelled";
    case Kind::ColorDialog:
        return expectation.accept ? "colour dialog answered " + ColorName(expectation.color)
                                  : "colour dialog cancelled";
    case Kind::FolderDialog: return "folder dialog answered \"" + expectation.text + "\"";
    case Kind::ModalDialog: return "a modal dialog";
    case Kind::PopupMenu: return "popup menu answered with command " + std::to_string(expectation.command);
    }
    // Reached only for a kind value outside the enumeration, since each listed kind returns inside
    // the switch.
    return "an interaction";
}
