// The changed mark after every change that may leave the document as it
// was (a command, a palette press, a question answered to close the polygon
// being drawn, a double click, a press in the drawing area and the drag it
// starts): the document counts as changed when a save would now write
// other bytes, or another kind, than before, so that a dialog closed, or
// accepted as it opened, or a command or click that found nothing to act on
// asks nothing on leaving.
//
// The form before the change is the one kept since the last save, open or
// comparison, while the view it was written with is still the view: a
// change on an unchanged document then writes the document once. An open
// keeps its form at the first idle tick after its picture shows, since
// writing the document within the open would double its time.
#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"

#include "shell/MenuCommands.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneModel.h"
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

// A change begun on an unchanged document: the form a save wrote before it,
// and the keepings then.
struct Comparison {
    std::optional<WrittenDigest> before;
    unsigned long long keepings = 0;
};

// The drawing area's press while its drag lasts.
std::optional<Comparison> s_Drawing;

Comparison StartComparison() { return {DocumentBeforeCommand(), s_Keepings}; }

void MarkByComparison(const Comparison& comparison)
{
    // A change that marked the document itself, or saved or replaced it, decided the mark.
    if (g_DocumentModified == 1 || s_Keepings != comparison.keepings)
        return;
    const std::optional<WrittenDigest> after = WriteCurrentDocument();
    if (!comparison.before || !after || *comparison.before != *after) {
        g_DocumentModified = 1;
        ForgetWrittenDocument();
        return;
    }
    // The change may have turned the view: the form stays, written with this one.
    Keep(after);
}

bool Dragging() { return g_LeftDragState != DRAG_NONE; }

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

void MarkByWrittenChange(const std::function<void()>& change)
{
    SettleDrawingChange();
    // A document already changed stays so, and is not written for nothing.
    if (g_DocumentModified == 1) {
        ForgetWrittenDocument();
        change();
        return;
    }
    const Comparison comparison = StartComparison();
    change();
    MarkByComparison(comparison);
}

void StartDrawingChange()
{
    SettleDrawingChange();
    if (!s_Drawing && g_DocumentModified == 0)
        s_Drawing = StartComparison();
}

void SettleDrawingChange()
{
    if (!s_Drawing)
        return;
    if (s_Keepings != s_Drawing->keepings) {
        // Saved or replaced during the drag: what the drag does yet counts from here.
        s_Drawing.reset();
        if (Dragging() && g_DocumentModified == 0)
            s_Drawing = StartComparison();
        return;
    }
    if (Dragging())
        return;
    const Comparison drawing = *s_Drawing;
    s_Drawing.reset();
    MarkByComparison(drawing);
}

bool DrawingChangeUnderWay() { return s_Drawing.has_value(); }

void COrtavelDlg::RunByDocumentEffect(DocumentEffect effect, const std::function<void()>& change)
{
    if (effect == DocumentEffect::Keeps)
        change();
    else
        MarkByWrittenChange(change);
}
