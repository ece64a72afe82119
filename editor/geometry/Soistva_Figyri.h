// The shape properties dialog: the number of segments the shape tool gives
// circles, balls and cylinders. A rectangle always has four corners.
#pragma once

#include "platform/qt/Dialog.h"

class CSoistva_Figyri : public CDialog {
public:
    explicit CSoistva_Figyri(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Filled by the opener; m_Segments is read back after "Принять".
    int m_Segments = 0;
    int m_Kind = 0;  // ShapeKind: only names the shape and picks the rule
};
