// A scripted responder that also keeps what each file dialog asked for.
#pragma once

#include "platform/qt/CommonDialogs.h"
#include "support/ScriptedResponder.h"

#include <string>
#include <vector>

class RecordingResponder : public ScriptedResponder {
public:
    bool OnFileDialog(CFileDialog& dialog) override
    {
        seen.push_back({dialog.IsOpenDialog(), dialog.InitialFileName(), dialog.DefaultExtension(), dialog.Filter()});
        return ScriptedResponder::OnFileDialog(dialog);
    }
    struct Seen {
        bool open;
        std::string initialName, extension, filter;
    };
    std::vector<Seen> seen;
};
