// Every tool of the left button as one row, as the user sees it: how it is
// chosen (its palette button and the dimension panel it shows), what its
// press in the drawing area, its part of the mouse move, its release, its
// double click and the wheel do, side by side, and what it is (whether it snaps, the cursor and the guides
// it draws, what its drags act on). The main window's handlers read the
// current row's fields; adding a tool is adding a row.
#pragma once

#include "shell/OrtavelDlg.h"

#include <array>
#include <span>

// Where a tool's move runs among the steps of the mouse move. The polygon
// side and the snap-point cursor follow the mouse before the palette hover
// and the view drags, so that they keep following during a right drag; the
// other tools follow it after the view drags.
enum class MoveStep { BeforePalette, AfterViewDrag };

// Where a tool's release runs beside the step that every release inside the
// drawing area shares: drawing the open polygon's alignment lines again.
enum class ReleaseStep { BeforeAlignmentLines, AfterAlignmentLines };

// The mark a placing tool draws at the cursor, beside the alignment lines.
enum class PlacementCursor { None, SnapPointMark, HandlePair };

// The part of the drawing under the cursor that the tool outlines.
enum class HoverGuide { None, PolygonOutline, CandidateEdge };

// What the tool's drag moves or turns: whole selected polygons, or only
// their selected vertices.
enum class EditTarget { None, Polygons, Vertices };

// What the dimension panel's lock boxes fix while the tool is chosen.
enum class PanelLocks { None, SideAngles, Coordinates };

// The documents in which the tool's button chooses it.
enum class DocumentUse { Any, Project, Object };

struct ToolRow {
    ToolMode tool;

    // How it is chosen: its palette position (PALETTE_NONE when only the
    // menu chooses it), the captions and lock boxes it gives the dimension
    // panel, and what else choosing it sets up.
    int button = PALETTE_NONE;
    DocumentUse documents = DocumentUse::Any;
    std::array<const char*, kDimensionFieldCount> captions = {"", "", "", ""};
    // ButtonState of each lock box; BUTTON_UNUSED where the tool takes no value.
    std::array<int, kDimensionFieldCount> locks = {BUTTON_UNUSED, BUTTON_UNUSED, BUTTON_UNUSED, BUTTON_UNUSED};
    void (*chosen)(COrtavelDlg&) = nullptr;
    // Its button acts also while down: each press restarts its panel.
    bool choosableAgain = false;

    // What it does with the left button.
    void (COrtavelDlg::*press)(UINT flags, CPoint point) = nullptr;
    // True when the move's handling ends with it.
    bool (COrtavelDlg::*move)(UINT flags, CPoint point) = nullptr;
    MoveStep moveStep = MoveStep::AfterViewDrag;
    // Inside the drawing area; false when it refused, which ends the release.
    bool (COrtavelDlg::*release)(UINT flags, CPoint point) = nullptr;
    ReleaseStep releaseStep = ReleaseStep::BeforeAlignmentLines;
    // Outside the drawing area, where a drag commits nothing.
    void (COrtavelDlg::*releaseOutside)(UINT flags, CPoint point) = nullptr;
    // A double click in the drawing area that no viewpoint of a box group took.
    void (COrtavelDlg::*doubleClick)(CPoint point) = nullptr;
    // A turn of the wheel away from the objects panel.
    void (COrtavelDlg::*wheel)(short zDelta) = nullptr;

    // What it is.
    bool snaps = true;
    PlacementCursor cursor = PlacementCursor::None;
    HoverGuide guide = HoverGuide::None;
    PanelLocks panelLocks = PanelLocks::None;
    // The fields that take degrees; the others take model units.
    std::array<bool, kDimensionFieldCount> angleFields = {false, false, false, false};
    EditTarget target = EditTarget::None;
    bool rotates = false;
    bool extrudes = false;
    bool previewsMove = false;         // the scene shows its drag before the release
    bool dragsOneVertex = false;       // the grabbed vertex alone, snap points with it
    // Its click adds or deletes a vertex as the whole edit: it shows the added
    // one, and asks before a deletion, which takes the snap point there too.
    bool addsAndDeletesVertices = false;
    bool opensContextMenu = false;     // its press in the drawing area
    bool movesLamps = false;           // whose marks show while the lamps are lit
    bool showsPreviousViewBox = false; // where the last added box ended
    bool letsGoOfLamp = false;         // choosing it drops a lamp the lamp tool took
    bool drawsPlacedSides = true;      // each appended point draws its side at once
    bool showsSideValues = true;       // the rubber band writes its length and angles
    // Its frames ring the open polygon's first point and show the side being dragged.
    bool showsOpenPolygon = false;
};

std::span<const ToolRow> ToolRows();
// The row of `tool`; nullptr for a value that is no tool.
const ToolRow* FindToolRow(int tool);
// The row of the tool the user has chosen. The move, deform and extrude
// buttons all leave TOOL_MOVE in g_CurrentTool and the two rotate buttons
// TOOL_ROTATE; g_MoveWholePolygons, the extrude button and
// g_RotationTarget, which they set, tell their rows apart here and nowhere
// else. A value that is
// no tool gives a row that does nothing.
const ToolRow& CurrentToolRow();
// The row that palette button `button` chooses in the open document, or in a
// document of `documentKind`; nullptr for a position that chooses no tool.
const ToolRow* ToolRowOfButton(int button);
const ToolRow* ToolRowOfButton(int button, int documentKind);
// The value g_CurrentTool holds while `row` is the chosen tool.
int CurrentToolValue(const ToolRow& row);
// The palette positions that choose a tool form one radio group.
bool IsToolButton(int button);

// The current tool's part of the mouse move when it runs at `step`; true
// when it ends the move's handling.
bool MoveCurrentTool(COrtavelDlg& dlg, MoveStep step, UINT flags, CPoint point);
