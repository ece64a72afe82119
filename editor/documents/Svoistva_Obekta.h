// The object properties dialog: the size coefficient of an object document,
// or of a project's controlled object. "Принять" refuses text that is not a
// number and a coefficient that is not above 0, since the points are scaled
// by the ratio of the new coefficient to the old one.
#pragma once

#include "platform/qt/Dialog.h"

class CSvoistva_Obekta : public CDialog {
public:
    explicit CSvoistva_Obekta(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    double m_SizeCoefficient = 0.0;
};

extern const char kSizeCoefficientNotPositiveMessage[];
