// The lamp name dialog: "Принять" takes the name unless it is empty.
#pragma once

#include "platform/qt/Dialog.h"

#include <string>

class CNem_Lamp : public CDialog {
public:
    explicit CNem_Lamp(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // An empty name is refused and the dialog stays open.
    void OnOK() override;

    // Filled by the opener with the proposal or the current name.
    std::string m_Name;
};
