// The joint-name dialog: the name a new joint gets or a joint is renamed to.
#pragma once

#include "platform/qt/Dialog.h"

#include <string>

class CNem_Charnir : public CDialog {
public:
    explicit CNem_Charnir(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // An empty name is refused; any other text, blanks too, is taken as typed.
    void OnOK() override;

    // Filled by the opener with the proposal; read back after "Принять".
    std::string m_Name;
};
