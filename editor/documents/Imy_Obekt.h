// The naming of an object inserted into a project: a message saying what was
// added, and the name, which the user may change.
#pragma once

#include "platform/qt/Dialog.h"

#include <string>

class CImy_Obekt : public CDialog {
public:
    explicit CImy_Obekt(CWnd* parent = nullptr);
    ~CImy_Obekt() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    std::string m_Message;
    std::string m_Name;
};
