// The editor-lamp dialog: every lamp's colours, name and kind on a copy that
// the command fills and reads back after "Принять".
#pragma once

#include "shell/MaterialTables.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"

#include <string>

class CSvet : public CDialog {
public:
    explicit CSvet(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnHScroll(UINT code, UINT position, CWnd* slider) override;
    void OnPaint() override;
    BOOL OnCommand(UINT id) override;
    void OnControlNotify(UINT id, UINT code, CWnd* control) override;

    void PaintSwatches();
    void OnSelectLamp();
    void OnRenameLamp();
    void OnAddLamp();
    void OnDeleteLamp();
    void OnMovable();
    void OnFixed();

    // The copy of the table, lamps 0..m_Last; m_Added marks the lamps added
    // here, which the command places when the dialog is accepted.
    EditorLamp m_Lamp[kEditorLampCapacity];
    bool m_Added[kEditorLampCapacity] = {};
    int m_Last = -1;
    int m_Current = -1;  // -1 only while there is no lamp
    std::string m_CurrentName;

    CSliderCtrl m_LightSliders[3];
    CSliderCtrl m_HighlightSliders[3];
    CListBox m_List;

private:
    bool HasLamp() const { return m_Current >= 0 && m_Current <= m_Last; }
    void ShowCurrentLamp();
    void ShowKind();
    void FillList();
    bool NameTaken(const std::string& name) const;
    // Asks for a name until a free one is given; false when cancelled.
    bool AskNewName(std::string& name);

    COLORREF m_LightSwatch = 0;
    COLORREF m_HighlightSwatch = 0;
    CRect m_LightRect;
    CRect m_HighlightRect;
    int m_MovableBox = 0;
    int m_FixedBox = 0;
};
