/*
 * Runs the shared aux_contract checks of auxDIBImageLoad over the SDL platform, each with a
 * BoxRecorder alive.
 */
#include "runtime/BoxRecorder.h"

#include "platform/AuxImage.h"

#include "support/AuxImageContract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace aux_contract;

TEST(AuxDIBImageLoadOverSdl, GivesRgbRowsBottomUp)
{
    BoxRecorder noBoxes;
    CheckRgbRowsBottomUp();
}

TEST(AuxDIBImageLoadOverSdl, AcceptsBackslashesInThePath)
{
    BoxRecorder noBoxes;
    CheckBackslashPath();
}

TEST(AuxDIBImageLoadOverSdl, UnreadableFileGivesNothingAndOneBox)
{
    for (const std::string& path : UnreadablePaths()) {
        // A fresh recorder for each path, built with 1, so CheckUnreadable sees only the boxes
        // from this path's load.
        BoxRecorder recorder(1);
        EXPECT_EQ(auxDIBImageLoad(path), nullptr) << path;
        CheckUnreadable(path, recorder.boxes);
    }
}

}  // namespace
