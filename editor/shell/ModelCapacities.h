// The scene model's capacities and sentinels, which every subsystem's table
// header needs; kept apart so that those headers need not include the scene
// model, which includes them.
#pragma once

// A texture name that holds no texture yet.
inline constexpr char NoTextureSentinel[] = "!?";

// g_PointJoint and the object joint tables hold this for "bound to no joint".
constexpr int kNoJoint = -10;

// The point stream: slots 0..64,998; slot 0 is the sentinel before the first
// polygon.
constexpr int kDrawingPointCapacity = 64999;

// The controlled object's fixed tables: rows 0..64,998; its heap tables are
// n + kControlledTableSpare long for n points.
constexpr int kControlledPointRowCapacity = 64999;
constexpr int kControlledTableSpare = 10;

constexpr int kAutonomousObjectCapacity = 50;
// The most points one autonomous or static object holds, and so the largest
// row count of their point tables.
constexpr int kObjectPointRowCapacity = 10001;

constexpr int kStaticObjectCapacity = 150;

constexpr int kLabelSize = 50;  // edge of a label and of a panel thumbnail, pixels
constexpr int kLabelChannels = 4;  // RGBA
constexpr int kLabelPixelBytes = kLabelSize * kLabelSize * kLabelChannels;
