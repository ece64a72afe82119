// The view-parameters dialog: the seven display colours and the two line
// widths of the renderer. It edits copies; OnParameters carries them into the
// program-wide values only when the dialog is accepted.
#pragma once

#include "platform/qt/Dialog.h"

constexpr int kMinLineWidth = 1;
constexpr int kMaxLineWidth = 20;

class CParametri : public CDialog {
public:
    explicit CParametri(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;

    void OnSelectionLineColor();
    void OnSelectedPolygonColor();
    void OnSelectedPointColor();
    void OnCopierTextureColor();
    void OnPolygonGridColor();
    void OnTriangulationColor();
    void OnBackSideColor();

    // Filled by the opener before the dialog runs.
    float m_SelectionLineColor[3] = {};
    float m_SelectedPolygonColor[3] = {};
    float m_CopierTint[3] = {};
    float m_SelectedPointColor[3] = {};
    float m_PolygonGridColor[3] = {};
    float m_TriangulationColor[3] = {};
    float m_BackSideColor[3] = {};
    int m_WireframeLineWidth = kMinLineWidth;
    int m_GridLineWidth = kMinLineWidth;

private:
    // The colour dialog on `rgb`, captioned with the text of button `id`.
    void EditButtonColor(UINT id, float rgb[3]);
    // Brings one width into 1..20, one message per correction; true if any.
    bool CorrectLineWidth(int& width);
};
