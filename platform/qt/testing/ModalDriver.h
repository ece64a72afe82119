// Plays the user at the real modal windows, for tests that run them without
// a ModalResponder: message boxes, common dialogs and popup menus.
//
// A driver watches the event loop (which keeps running inside the modal
// window's nested loop) and acts once, on the first modal window or popup
// menu that opens while it lives (or, told ForWindow, on the first window
// showing that title or text). It acts as soon as the window is there and
// `ready` (if given) holds; after kGiveUpMs of waiting for `ready` it acts
// anyway, so a broken test fails instead of hanging.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::test {

class ModalDriver {
public:
    static constexpr int kGiveUpMs = 5000;

    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // What to do with the window (one of these, before the window opens):
    // click the button showing `text` ('&' marks ignored);
    void PressButton(const std::string& text);
    // send VK_ESCAPE or VK_RETURN to its focused widget;
    void PressKey(int vk);
    // send a press and a release of `vk` to its native window, as a window
    // system hands a key to a window (xdotool key --window);
    void SendKeyToWindow(int vk);
    // press `vk` at its native window and keep it down: the window system
    // then repeats it to whichever window has the keyboard, until
    // platform::test::ReleaseHeldKey();
    void HoldKey(int vk);
    // ask it to close, as the window system does for its close box;
    void CloseWindow();
    // type `text` over the whole text of its `field`-th text field (0 the
    // first, in the order of its widgets), leaving the window open;
    void TypeInField(int field, const std::string& text);
    // in a file dialog, type `path` as the file name and accept;
    void ChooseFile(const std::string& path);
    // in a colour dialog, set `color` and accept;
    void ChooseColor(COLORREF color);
    // in a popup menu, choose the command `id` of its first level (0 dismisses it).
    void ChooseMenuCommand(UINT id);

    void WaitFor(std::function<bool()> ready);
    // In a file dialog, acts only once its list shows `rows` entries with
    // their details.
    void WaitForFileRows(int rows);
    // Acts only on a shown top-level window whose title, or a message box
    // whose text, is `titleOrText`; it need not be modal.
    void ForWindow(const std::string& titleOrText);

    bool Acted() const;
    // Of the window it acted on: its title, a message box's text as the user
    // reads it (markup rendered) or a file dialog's name field as it opened,
    // its buttons' texts in the order shown and its labels' texts ('&' marks
    // removed).
    std::string SeenTitle() const;
    std::string SeenText() const;
    std::vector<std::string> SeenButtons() const;
    std::vector<std::string> SeenLabels() const;
    // Of a file dialog: the rows of its detailed list as shown, each its
    // columns' texts (name, size, type, date).
    std::vector<std::vector<std::string>> SeenFileRows() const;
    // False when the action could not be done (no such button or command).
    bool Succeeded() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::test
