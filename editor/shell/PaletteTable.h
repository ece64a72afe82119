// The tool palette's positions: hit rectangles, icon controls, images per
// state and initial states. The palette's behaviour reads this one table.
#pragma once

#include "platform/Types.h"
#include "shell/ToolState.h"

#include <span>

struct PaletteButton {
    int index;                       // PaletteIndex
    int PaletteStates::*state;       // nullptr for undo and redo, which have their own flags
    UINT controlId;                  // 0 for the owner-drawn swatches and the texture button
    CRect rect;
    UINT upImage, hoverImage, downImage;
    UINT hoverDownImage;             // toggles only, else 0
    UINT inactiveImage;              // undo and redo only, else 0
    int initialState;                // BUTTON_UP or BUTTON_DOWN; undo and redo start inactive (0)

    bool HasIconControl() const { return controlId != 0; }
    bool IsToggle() const { return hoverDownImage != 0; }
};

// Positions 1-35 and 40-50; the four lock boxes (36-39) are placed by the layout.
std::span<const PaletteButton> PaletteButtons();
const PaletteButton* FindPaletteButton(int index);

constexpr CRect kPaletteStripRect(6, 6, 710, 62);
constexpr int kLockBoxSize = 12;
