// The changed mark after a command that reaches the document only through a
// dialog or a question: the document counts as changed when a save would
// now write other bytes, or another kind, than before the command, so that
// a dialog closed, or accepted as it opened, asks nothing on leaving.
#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"

#include "shell/OrtavelDlg.h"

#include <optional>
#include <string>

namespace {

struct WrittenDocument {
    int kind = 0;
    std::string bytes;
    bool operator==(const WrittenDocument&) const = default;
};

// The document as a save writes it; none when it cannot be written, as the
// save would refuse it too.
std::optional<WrittenDocument> WriteCurrentDocument()
{
    WrittenDocument written{g_DocumentKind, {}};
    TextWriter writer(written.bytes);
    WriteDocument(written.kind, writer);
    if (writer.Fault() != TextWriter::Problem::None)
        return std::nullopt;
    return written;
}

}  // namespace

void COrtavelDlg::RunMarkingWrittenChange(void (COrtavelDlg::*command)())
{
    // A document already changed stays so, and is not written for nothing.
    if (g_DocumentModified == 1) {
        (this->*command)();
        return;
    }
    const std::optional<WrittenDocument> before = WriteCurrentDocument();
    (this->*command)();
    const std::optional<WrittenDocument> after = WriteCurrentDocument();
    if (!before || !after || *before != *after)
        g_DocumentModified = 1;
}
