// The mirror half dialog: which face of the drawing's box the mirror image
// lies beyond, and the gap between drawing and image. Each face button
// chooses its face and accepts; there is no OK button of its own.
#pragma once

#include "platform/qt/Dialog.h"

class CZerkalnay_polovina : public CDialog {
public:
    explicit CZerkalnay_polovina(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    // Reads the gap; Enter accepts only once a face has been chosen, so the
    // dialog never ends with OK and no face.
    void OnOK() override;

    // Filled by the opener with the last values used, read back after OK.
    int m_Axis = 0;  // MirrorAxis
    double m_Offset = 0.0;
};
