// The editor's application object.
#pragma once

#include "platform/qt/App.h"

class COrtavelApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

extern COrtavelApp theApp;
