// The motion settings of four autonomous objects and the text the level file
// carries for them: the editor's test exports the settings and finds this
// text, the runtime's test reads this text and finds the settings. Each of the
// four switches is on for one object alone, so two switches swapped anywhere
// on the way show.
#pragma once

namespace motion_tokens {

struct ObjectMotion {
    int avoidWalls, avoidBounds, hitControlled, hideFar;
    double hideBeyond;
    int computeLimitOn;
    double computeBeyond;
    int lineOfSight, attackKind;
    double approachDistance, attackDistance;
};

constexpr int kObjects = 4;
constexpr ObjectMotion kMotion[kObjects] = {
    {1, 0, 0, 0, 301.5, 1, 401, 0, 1, 101, 21},
    {0, 1, 0, 0, 302, 0, 402.25, 1, 2, 102, 22},
    {0, 0, 1, 0, 303, 1, 403, 0, 2, 103.5, 23},
    {0, 0, 0, 1, 304, 0, 404, 1, 1, 104, 24.75},
};

// The section of those four objects, none with a path (K = 0 closes each).
inline constexpr char kSection[] =
    "1 0 0 0 301.5 1 401 0 1 101 21 0 "
    "0 1 0 0 302 0 402.25 1 2 102 22 0 "
    "0 0 1 0 303 1 403 0 2 103.5 23 0 "
    "0 0 0 1 304 0 404 1 1 104 24.75 0 ";

}  // namespace motion_tokens
