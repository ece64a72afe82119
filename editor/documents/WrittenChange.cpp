// The changed mark after a command that reaches the document only through a
// dialog or a question: the document counts as changed when a save would
// now write other bytes, or another kind, than before the command, so that
// a dialog closed, or accepted as it opened, asks nothing on leaving.
//
// The form before the command is the one kept since the last save, open or
// comparison, while the view it was written with is still the view: a
// command on an unchanged document then writes the document once. An open
// keeps its form at the first idle tick after its picture shows, since
// writing the document within the open would double its time.
#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"

#include "shell/OrtavelDlg.h"
#include "shell/ViewTransform.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A written document as far as a comparison needs it.
struct WrittenDigest {
    int kind = 0;
    std::size_t size = 0;
    std::size_t hash = 0;
    bool operator==(const WrittenDigest&) const = default;
};

// What a document writes besides its model: the view's own state and the
// entities' offsets, which change with the view while the document is as
// it was.
struct ViewStamp {
    std::string viewState;
    unsigned long long offsetTurns = 0;
    bool operator==(const ViewStamp&) const = default;
};

struct KeptDocument {
    WrittenDigest digest;
    ViewStamp view;
};

std::optional<KeptDocument> s_Kept;
// Counts every replacement of the kept document, so that a command that
// saved or replaced the document is not compared with what came before.
unsigned long long s_Keepings = 0;
// Set by an open until its form is kept or the document changes.
bool s_OwedByOpen = false;

WrittenDigest DigestOf(int kind, const std::string& bytes)
{
    return {kind, bytes.size(), std::hash<std::string_view>{}(bytes)};
}

ViewStamp CurrentViewStamp()
{
    ViewStamp stamp{{}, EntityOffsetTurns()};
    TextWriter writer(stamp.viewState);
    WriteDocumentViewState(writer);
    return stamp;
}

// The document as a save writes it; none when it cannot be written, as the
// save would refuse it too.
std::optional<WrittenDigest> WriteCurrentDocument()
{
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(g_DocumentKind, writer);
    if (writer.Fault() != TextWriter::Problem::None)
        return std::nullopt;
    return DigestOf(g_DocumentKind, bytes);
}

void Keep(std::optional<WrittenDigest> digest)
{
    ++s_Keepings;
    s_OwedByOpen = false;
    s_Kept.reset();
    if (digest)
        s_Kept = KeptDocument{*digest, CurrentViewStamp()};
}

// The document before a command: the kept one while the view is as it was
// written with, otherwise written now (and kept).
std::optional<WrittenDigest> DocumentBeforeCommand()
{
    if (s_Kept && s_Kept->view == CurrentViewStamp())
        return s_Kept->digest;
    Keep(WriteCurrentDocument());
    return s_Kept ? std::optional(s_Kept->digest) : std::nullopt;
}

}  // namespace

void KeepWrittenDocument(int kind, const std::string& bytes) { Keep(DigestOf(kind, bytes)); }

void ForgetWrittenDocument() { Keep(std::nullopt); }

void OweWrittenDocument()
{
    Keep(std::nullopt);
    s_OwedByOpen = true;
}

void KeepOwedWrittenDocument()
{
    if (!s_OwedByOpen)
        return;
    if (g_DocumentModified == 1)
        ForgetWrittenDocument();
    else
        Keep(WriteCurrentDocument());
}

void COrtavelDlg::RunMarkingWrittenChange(void (COrtavelDlg::*command)())
{
    // A document already changed stays so, and is not written for nothing.
    if (g_DocumentModified == 1) {
        ForgetWrittenDocument();
        (this->*command)();
        return;
    }
    const std::optional<WrittenDigest> before = DocumentBeforeCommand();
    const unsigned long long keepings = s_Keepings;
    (this->*command)();
    // A command that saved or replaced the document has kept its new form.
    if (g_DocumentModified == 1 || s_Keepings != keepings)
        return;
    const std::optional<WrittenDigest> after = WriteCurrentDocument();
    if (!before || !after || *before != *after) {
        g_DocumentModified = 1;
        ForgetWrittenDocument();
        return;
    }
    // The command may have turned the view: the form stays, written with this one.
    Keep(after);
}
