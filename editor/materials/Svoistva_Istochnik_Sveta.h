// The light-source properties dialog: every source's colour, range and
// name on a copy that the command fills and reads back after "Принять".
#pragma once

#include "shell/MaterialTables.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"

#include <string>

class CSvoistva_Istochnik_Sveta : public CDialog {
public:
    explicit CSvoistva_Istochnik_Sveta(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnHScroll(UINT code, UINT position, CWnd* slider) override;
    void OnPaint() override;
    void OnControlNotify(UINT id, UINT code, CWnd* control) override;
    // Refuses a range of 0 or less.
    void OnOK() override;

    void PaintSwatch();
    void OnSelectLightSource();
    void OnRenameLightSource();

    // The copy of the table.
    int m_ColorR[kLightSourceCapacity] = {};
    int m_ColorG[kLightSourceCapacity] = {};
    int m_ColorB[kLightSourceCapacity] = {};
    double m_Range[kLightSourceCapacity] = {};
    std::string m_Name[kLightSourceCapacity];
    int m_Count = 0;
    int m_Current = 0;  // 0..m_Count - 1

    CSliderCtrl m_Red;
    CSliderCtrl m_Green;
    CSliderCtrl m_Blue;
    CListBox m_List;

private:
    // Takes the sliders and the range edit into the current source; false,
    // after a stop box, when the range is refused.
    bool TakeCurrentSource();
    void ShowCurrentSource();
    void FillList();
    bool NameTakenByAnother(const std::string& name) const;

    COLORREF m_SwatchColor = 0;
    CRect m_SwatchRect;
};
