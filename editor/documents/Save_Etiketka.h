// The question after a label has been drawn: save it with the document, or
// give it up. It opens near the middle of the main window's client area,
// which the caller passes in.
#pragma once

#include "platform/qt/Dialog.h"

class CSave_Etiketka : public CDialog {
public:
    explicit CSave_Etiketka(CWnd* parent = nullptr);
    ~CSave_Etiketka() override;

    BOOL OnInitDialog() override;

    int m_ClientWidth = 0;
    int m_ClientHeight = 0;
};
