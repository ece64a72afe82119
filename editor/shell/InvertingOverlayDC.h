// The marks drawn over the drawing area's picture with the mouse: rubber
// bands, frames, markers and the sides of the polygon being drawn.
#pragma once

#include "shell/OrtavelDlg.h"
#include "shell/OverlayPixels.h"

// A device context on the drawing area, clipped to it.
class DrawingAreaDC : public CClientDC {
public:
    explicit DrawingAreaDC(COrtavelDlg& dlg) : CClientDC(&dlg) { IntersectClipRect(&dlg.m_DrawingRect); }

    // The line from (fromX, fromY) to (toX, toY), client coordinates.
    void Line(double fromX, double fromY, double toX, double toY)
    {
        MoveTo(OverlayPixel(fromX), OverlayPixel(fromY));
        LineTo(OverlayPixel(toX), OverlayPixel(toY));
    }
};

// One that inverts the pixels under what it draws, so that the same mark
// drawn again is gone.
class InvertingOverlayDC : public DrawingAreaDC {
public:
    explicit InvertingOverlayDC(COrtavelDlg& dlg) : DrawingAreaDC(dlg) { SetROP2(R2_NOT); }
};
