// The marks drawn over the drawing area's picture with the mouse: rubber
// bands, frames and markers.
#pragma once

#include "shell/OrtavelDlg.h"
#include "shell/OverlayPixels.h"

// A device context on the drawing area that inverts the pixels under what it
// draws, so that the same mark drawn again is gone.
class InvertingOverlayDC : public CClientDC {
public:
    explicit InvertingOverlayDC(COrtavelDlg& dlg) : CClientDC(&dlg)
    {
        IntersectClipRect(&dlg.m_DrawingRect);
        SetROP2(R2_NOT);
    }

    // The line from (fromX, fromY) to (toX, toY), client coordinates.
    void Line(double fromX, double fromY, double toX, double toY)
    {
        MoveTo(OverlayPixel(fromX), OverlayPixel(fromY));
        LineTo(OverlayPixel(toX), OverlayPixel(toY));
    }
};
