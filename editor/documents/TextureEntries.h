// The per-polygon texture entries of the embedded objects' tables and of the
// drawing, walked alike by the open's upload and the insertion's sharing.
#pragma once

#include "platform/AuxImage.h"

#include <functional>
#include <string>

// One per-polygon texture entry of some table.
struct TextureEntry {
    const std::string& path;
    int& textured;
    unsigned int& id;
    AUX_RGBImageRec*& image;
};
using EntryVisit = std::function<bool(const TextureEntry&)>;
// A walk visits entries in table order until `visit` returns true, and then
// returns true.
using EntryWalk = bool (*)(const EntryVisit&);

// Rows 0 .. rows - 1 of one object's column.
bool VisitStaticColumn(int s, int rows, const EntryVisit& visit);
bool VisitAutonomousColumn(int a, int rows, const EntryVisit& visit);
// Every object's rows 0 .. count - 1; the drawing's slots 0 .. g_PointCount - 1.
bool VisitControlledEntries(const EntryVisit& visit);
bool VisitStaticEntries(const EntryVisit& visit);
bool VisitAutonomousEntries(const EntryVisit& visit);
bool VisitDrawingEntries(const EntryVisit& visit);
