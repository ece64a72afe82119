// The drawing's closed polygons as vertex, colour, texture-coordinate and
// edge-flag arrays, which the polygon passes draw with one call per run of
// polygons that share texturing and blend. How the stream cuts into polygons
// and each concave polygon into triangles is kept beside the point stream
// between frames; what a frame decides (the view, selection, hiding, the move
// preview, the texture cells) is gathered into the arrays by every pass.
#pragma once

#include "shell/PolygonRuns.h"

#include <cstdint>

// What the frame decides about showing the stream's points, read once when a
// pass starts; the marks are read per vertex.
struct PolygonPassView {
    PolygonPassView();

    // Whether vertex i is left out of its polygon (a hidden one).
    bool LeftOut(int i) const;
    // Whether the move preview displaces vertex i.
    bool Displaced(int i) const;

    const bool plain;
    const bool showHidden;
    const bool cells;
    const int moveKind;
};

// Whether the polygon whose attributes sit at `attribute` is drawn by the
// transparent passes or by the opaque one.
bool InPolygonPass(bool transparentPass, int attribute);

// The blend function of a transparent polygon's blend value, issued only when
// it differs from the one issued last (g_LastBlendValue).
void UseBlendValue(double blend);

// Whether the polygon passes draw from the arrays: g_SceneGL has their entry
// points (a recorder of the immediate calls has not).
bool PolygonPassesUseArrays();

// Draws the closed polygons of one pass from the arrays, in stream order,
// issuing the same texturing, texture and blend changes as the polygons sent
// vertex by vertex, and leaves the current colour and texture coordinates as
// those would.
void DrawPolygonPassFromArrays(bool transparentPass, const PolygonPassView& view);

// Drops the kept cut of the stream, so that the next pass cuts it afresh. The
// commands that reshape the stream wholesale call it; a pass also checks the
// point count, the polygon ends and the coordinates against the ones the cut
// was made from, so that a change nobody announced cannot show a stale cut.
void InvalidatePolygonArrays();

// Held while one frame draws its passes: the cut is checked against the
// stream once, when the frame starts, instead of once per pass.
class PolygonArraysFrame {
public:
    PolygonArraysFrame();
    ~PolygonArraysFrame();
    PolygonArraysFrame(const PolygonArraysFrame&) = delete;
    PolygonArraysFrame& operator=(const PolygonArraysFrame&) = delete;
};

// How many times the cut was made, for tests that check it is kept.
std::uint64_t PolygonArraysCutCount();
