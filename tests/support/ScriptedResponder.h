// A ModalResponder for tests: answers message boxes, common dialogs, modal
// dialogs and popup menus from a queue of expected interactions.
//
// It installs itself while it lives (and puts back whatever responder was
// installed before). Each request takes the next expectation. A request of
// another kind than the next expectation, a box whose text or icon differs,
// an answer the box has no button for, a popup command the menu cannot
// give, or a request with nothing queued is a test failure that names the
// box's text or the dialog kind; the request is then answered with IDCANCEL,
// false or 0. Expectations left over when the responder ends fail the test.
#pragma once

#include "platform/Responder.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedResponder : public platform::ModalResponder {
public:
    // Matches a box with any icon (or none).
    static constexpr UINT ANY = 0xFFFFFFFF;

    ScriptedResponder();
    ~ScriptedResponder() override;
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    // A box whose text contains `textContains` ("" matches any text), answered
    // with `answer`; `expectedIcon` is one MB_ICON* value, 0 for no icon.
    void ExpectMessageBox(std::string textContains, int answer, UINT expectedIcon = ANY);
    // The same, calling `whileShown` as the box comes up, before it is
    // answered: what the user sees behind the box can be checked there.
    void ExpectMessageBox(std::string textContains, int answer, UINT expectedIcon, std::function<void()> whileShown);
    // A file dialog (open or save) answered with `path`, or cancelled.
    void ExpectFileDialog(std::string path);
    void ExpectFileDialogCancel();
    void ExpectColorDialog(COLORREF color);
    void ExpectColorDialogCancel();
    void ExpectFolderDialog(std::string folder);
    // A modal dialog: `action` sets its controls and presses a button.
    void ExpectModalDialog(std::function<void(CDialog&)> action);
    // A popup menu answered with `command` (0: dismissed).
    void ExpectPopupMenu(UINT command);

    bool AllConsumed() const { return m_queue.empty(); }

    // Every message box seen, expected or not, in order.
    std::vector<platform::MessageBoxRequest> boxes;

    int OnMessageBox(const platform::MessageBoxRequest& box) override;
    bool OnFileDialog(CFileDialog& dialog) override;
    bool OnColorDialog(CColorDialog& dialog) override;
    bool OnFolderDialog(const std::string& title, std::string& folder) override;
    void OnModalDialog(CDialog& dialog) override;
    UINT OnPopupMenu(CMenu& menu, CPoint at) override;

    enum class Kind { MessageBox, FileDialog, ColorDialog, FolderDialog, ModalDialog, PopupMenu };

private:
    struct Expectation {
        Expectation() = default;
        explicit Expectation(Kind k) : kind(k) {}
        Kind kind = Kind::MessageBox;
        std::string text;   // box text fragment, file path or folder
        int answer = 0;     // the box's button
        UINT icon = ANY;
        UINT command = 0;   // popup menu
        COLORREF color = 0;
        bool accept = true;  // false: the dialog is cancelled
        std::function<void(CDialog&)> action;
        std::function<void()> whileShown;  // a message box's look while it is up
    };

    // The next expectation when it is of `kind`; otherwise reports `what`
    // as unexpected and returns false.
    bool TakeNext(Kind kind, const std::string& what, Expectation& taken);
    static std::string Describe(const Expectation& expectation);

    std::deque<Expectation> m_queue;
    platform::ModalResponder* m_previous;
};

