// The editor's dialog layouts are drawn in dialog units of an 8-point
// sans-serif face, whose base units are 6 x 13 pixels; these convert them
// once, so the template tables keep those units, and make the common rows.
#pragma once

#include "platform/qt/Resources.h"
#include "platform/qt/Window.h"

namespace templates {

constexpr int kBaseUnitX = 6;   // pixels per 4 horizontal dialog units
constexpr int kBaseUnitY = 13;  // pixels per 8 vertical dialog units

constexpr int UnitsToPixelsX(int units) { return (units * kBaseUnitX + 2) / 4; }
constexpr int UnitsToPixelsY(int units) { return (units * kBaseUnitY + 4) / 8; }

constexpr CRect UnitsRect(int x, int y, int width, int height)
{
    return CRect(UnitsToPixelsX(x), UnitsToPixelsY(y), UnitsToPixelsX(x + width), UnitsToPixelsY(y + height));
}

constexpr CSize UnitsSize(int width, int height) { return CSize(UnitsToPixelsX(width), UnitsToPixelsY(height)); }

// The layouts end their bottom buttons on the dialog's lower edge; a few
// units more leave them a margin like the one on their right.
constexpr int kBottomMargin = 4;

// A colour group's frame line runs below its caption, so the frame of the
// swatch a dialog paints beside the group's sliders starts this far below
// the group's top, lower than the first slider.
constexpr int kSwatchFrameBelowGroupTop = 13;

constexpr DWORD kFieldStyle = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

inline ControlTemplate Button(UINT id, const char* text, CRect rect)
{
    return {ControlKind::PushButton, id, text, rect, WS_TABSTOP};
}

inline ControlTemplate DefaultButton(UINT id, const char* text, CRect rect)
{
    return {ControlKind::DefPushButton, id, text, rect, WS_TABSTOP};
}

inline ControlTemplate Label(const char* text, CRect rect) { return {ControlKind::Static, 0xFFFF, text, rect, SS_LEFT}; }

inline ControlTemplate Field(UINT id, CRect rect) { return {ControlKind::Edit, id, "", rect, kFieldStyle}; }

inline ControlTemplate CheckBox(UINT id, const char* text, CRect rect)
{
    return {ControlKind::CheckBox, id, text, rect, WS_TABSTOP};
}

inline ControlTemplate GroupBox(const char* text, CRect rect) { return {ControlKind::GroupBox, 0xFFFF, text, rect}; }

inline ControlTemplate Slider(UINT id, CRect rect) { return {ControlKind::Slider, id, "", rect, WS_TABSTOP}; }

}  // namespace templates
