// The lightmap build's progress panel at the top left of the drawing area:
// one bar per light source, then the pause and cancel buttons. Drawn into the
// main window's memory surface and copied to the window.
#pragma once

class COrtavelDlg;

constexpr int kPanelBarWidth = 23;  // one per light source
constexpr int kPanelBaseWidth = 91;
constexpr int kPanelHeight = 56;
constexpr int kPanelInset = 3;  // from the corner below the toolbar
constexpr int kPanelButtonLeft = 3, kPanelButtonRight = 87;
constexpr int kPauseTop = 3, kPauseBottom = 26;
inline constexpr char kPauseCaption[] = "Приостановить";
constexpr int kPauseCaptionX = 6, kCaptionY = 8;  // in the pause button, past the bars
constexpr int kCancelTop = 29, kCancelBottom = 52;

// x of the buttons' column: the bars of `lights` light sources come first.
inline int PanelBarsWidth(int lights) { return kPanelBarWidth * lights; }
inline int PanelWidth(int lights) { return PanelBarsWidth(lights) + kPanelBaseWidth; }

// The build's three flags: rendering, paused, and a step waiting for the timer.
void SetLightmapBuildFlags(int rendering, int paused, int stepPending);

// Copies the panel as it stands in the memory surface to the window.
void CopyProgressPanel(COrtavelDlg& dlg);

// The frame of the button between `top` and `bottom`: raised while the mouse
// is over it, sunken otherwise.
void OutlinePanelButton(COrtavelDlg& dlg, int top, int bottom, bool raised);

// Light `light`'s bar filled up to `tenths` tenths of its texels.
void FillProgressBar(COrtavelDlg& dlg, int light, int tenths);
