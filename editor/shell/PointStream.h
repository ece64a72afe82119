// The one way new entries enter the point stream, the snap points and the
// neutral snapshot: each appender checks its table's room first, so a full
// table refuses with a box instead of writing past its end.
#pragma once

// The names the capacity box gives the two user-visible tables.
inline constexpr char kDrawingPointsTableName[] = "точки чертежа";
inline constexpr char kSnapPointsTableName[] = "точки привязки";

// Points occupy slots 1..g_PointCount, slot 0 is the sentinel before the
// first polygon.
int DrawingPointRoom();

// True when `points` more points fit in the point stream; otherwise shows
// the capacity box and returns false.
bool CheckDrawingPointRoom(int points);

// The view offsets of stream slot `slot`.
void SetPointOffsets(int slot, double x, double y, double z);

// Puts a point at slot g_PointCount + 1 with zero view offsets, makes it the
// count and g_PointIndex. Returns false (after the capacity box) when the
// stream is full; nothing is written then.
bool AppendStreamPoint(double x, double y, double z);

// Appends a snap point with its view offsets as number g_SnapPointCount + 1.
// Returns false (after the capacity box) when there is no room.
bool AppendSnapPoint(double x, double y, double z, double offsetX, double offsetY, double offsetZ);

// Copies the coordinates of stream slot `slot` into the neutral snapshot at
// the same index when g_NeutralPointCount lags behind g_PointCount, and makes
// them equal. A slot beyond the snapshot's room is not copied.
void RecordNeutralPoint(int slot);
