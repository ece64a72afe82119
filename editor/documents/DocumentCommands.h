// What the open and new commands share: the per-kind texts and placement
// tool, the reading of a document file, and the step that puts a read
// document into the running window.
#pragma once

#include "documents/DocumentImage.h"

#include <string>

class COrtavelDlg;

// What a document kind decides beyond its file's texts (DocumentFile.h).
struct DocumentKindInfo {
    const char* openingStatus;  // the status line while a file of the kind is opened
};
const DocumentKindInfo& KindInfo(int kind);

// The placement tool of `kind` with its dimension captions, when the current
// tool is the other kind's placement tool (the one palette button chooses the
// project's camera and an object's insertion point); no palette button
// changes.
void SetPlacementToolForKind(COrtavelDlg& dlg, int kind);

// The dimension fields' values and locks were typed for the drawing of the
// document being left: the fields show zeros and every lock is released.
void ForgetDimensionFields(COrtavelDlg& dlg);

// The file of a document of `kind` the user picks in the open dialog, or the
// objects panel's item being opened for a static object. False on cancel.
bool ChooseDocumentFile(int kind, std::string& path, std::string& fileName);

// Reads and checks the whole file at `path` as a document of `kind`. False
// with `error` (Russian) when it cannot be opened or is not sound.
bool ReadDocumentFile(const std::string& path, int kind, DocumentImage& image, std::string& error);

// The read document replaces the open one: the tables, the textures (uploaded
// once per path), the plane buttons, the background, the projection it was
// saved in, texture cells, triangle lists, the lightmap image beside
// `documentPath`, and a redraw.
void ApplyDocument(COrtavelDlg& dlg, const DocumentImage& image, const std::string& documentPath);

// The palette's plane buttons show `plane` (all up for the free view) and the
// hover highlight is cleared.
void ShowDocumentPlaneButtons(COrtavelDlg& dlg, int plane);
// The background swatch and OpenGL's clear colour take the background colour.
void ShowDocumentBackground(COrtavelDlg& dlg);
