// The document file shared by the four document kinds: what each kind calls
// itself in the window and its dialogs, which sections its file carries, and
// the document's own file state. The tokens themselves follow the text
// conventions of TextFormat.h.
#pragma once

#include "shell/ToolState.h"  // DocumentKind

#include <functional>
#include <string>

// The texts of one kind.
struct DocumentKindTexts {
    const char* extension;      // "orv"
    const char* saveFilter;     // the save dialog's filter
    const char* initialName;    // the save dialog's initial file name
    const char* titlePrefix;    // the window title before the file name
    const char* savingStatus;   // the status line while the file is written
    const char* saveQuestion;   // asked before unsaved changes would be lost
};

// The texts of `kind`; a kind outside 1..4 gets the project's.
const DocumentKindTexts& KindTexts(int kind);

// The window title closes with this after the file name.
inline constexpr char kTitleSuffix[] = "  ]";

// The title for `fileName` (without its folder) in a document of `kind`.
std::string DocumentTitle(int kind, const std::string& fileName);

// The name line written for a point whose polygon has no texture.
inline constexpr char NoTextureName[] = "Нет текстуры";

// Written right after the point count when the document has a label image.
constexpr int LabelImageMarker = -50;

// The document's file: 1 once it was saved or opened (New and a kind change
// set 0); the file "Сохранить" rewrites; 1 only while OnSave runs OnSaveAs.
extern int g_DocumentHasPath;
extern int g_SaveToKnownPath;

// Whether a document of `kind` carries the skeleton (controlled and autonomous
// objects) and the project's own sections (control, view boxes, embedded
// objects).
inline bool KindHasSkeleton(int kind) { return kind == DOC_CONTROLLED_OBJECT || kind == DOC_AUTONOMOUS_OBJECT; }
inline bool KindIsProject(int kind) { return kind == DOC_PROJECT; }
// Whether its points carry a joint int (objects with a skeleton) and the
// lit and hidden marks (projects).
inline bool KindPointsHaveJoint(int kind) { return KindHasSkeleton(kind); }
inline bool KindPointsHaveMarks(int kind) { return KindIsProject(kind); }

// Writes the whole document of `kind` from the program-wide tables into
// `out` (appended, Windows-1251, CR LF). Reads the model only.
class TextWriter;
void WriteDocument(int kind, TextWriter& out);
// Writes the view state section alone, as WriteDocument writes it.
void WriteDocumentViewState(TextWriter& out);

// The document as last saved or found unchanged, kept for the changed mark
// of the commands that compare what a save writes (see
// COrtavelDlg::RunByDocumentEffect): a save keeps the bytes it wrote;
// a cleared model (New, open) keeps none, and the first such command writes
// the document before it runs too.
void KeepWrittenDocument(int kind, const std::string& bytes);
void ForgetWrittenDocument();
// An open owes its form, kept by the first idle tick after it unless the
// document has changed by then.
void OweWrittenDocument();
void KeepOwedWrittenDocument();
// Runs `change` on the document and marks the document changed when a save
// would now write it otherwise than before (a document changed already
// stays so).
void MarkByWrittenChange(const std::function<void()>& change);

// A press in the drawing area starts a change that ends, and is marked as
// MarkByWrittenChange marks, when its drag has ended: at its release, or
// else at the next press, command or leaving. While it is under way the
// document counts as changed.
void StartDrawingChange();
void SettleDrawingChange();
bool DrawingChangeUnderWay();
