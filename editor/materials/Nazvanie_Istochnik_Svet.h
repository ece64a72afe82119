// The light-source name dialog. It checks nothing: the opener reads the
// name whichever way the dialog closed and judges it.
#pragma once

#include "platform/qt/Dialog.h"

#include <string>

class CNazvanie_Istochnik_Svet : public CDialog {
public:
    explicit CNazvanie_Istochnik_Svet(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Filled by the opener with the proposal; taken from the edit by "Принять".
    std::string m_Name;
};
