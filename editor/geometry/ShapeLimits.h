// The segment counts the shapes accept, checked by the shape properties
// dialog and again by the generators, with the one message for each.
#pragma once

constexpr int kMinCircleSegments = 3;
constexpr int kMinBallSegments = 4;
// Above this the ball's latitude step, 180 div N whole degrees, becomes 0.
constexpr int kMaxBallSegments = 180;
constexpr int kMinCylinderSegments = 3;
constexpr int kRectangleCorners = 4;

inline constexpr char kCircleTooFewMessage[] = "Окружность не может состоять менене чем из трех граней.";
inline constexpr char kBallTooFewMessage[] = "Шар не может состоять менене чем из четырех граней.";
inline constexpr char kBallTooManyMessage[] = "Шар не может состоять более чем из 180 граней.";
inline constexpr char kCylinderTooFewMessage[] = "Цилиндр не может состоять менене чем из трех граней.";
inline constexpr char kRectangleCornersMessage[] = "Прямоугольник должен содержать четыре вершины.";
