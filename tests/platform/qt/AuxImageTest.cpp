/*
 * Runs the shared auxDIBImageLoad checks from aux_contract under a ScriptedResponder, so no
 * message box is left unanswered; an unreadable path must give null.
 */
#include "platform/AuxImage.h"

#include "support/ScriptedResponder.h"

#include "support/AuxImageContract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace aux_contract;

TEST(AuxDIBImageLoad, GivesRgbRowsBottomUp)
{
    ScriptedResponder noBoxes;
    CheckRgbRowsBottomUp();
}

TEST(AuxDIBImageLoad, AcceptsBackslashesInThePath)
{
    ScriptedResponder noBoxes;
    CheckBackslashPath();
}

TEST(AuxDIBImageLoad, UnreadableFileGivesNothingAndOneBox)
{
    for (const std::string& path : UnreadablePaths()) {
        ScriptedResponder responder;
        // One OK answer is scripted for each unreadable path.
        responder.ExpectMessageBox("", IDOK);
        EXPECT_EQ(auxDIBImageLoad(path), nullptr) << path;
        CheckUnreadable(path, responder.boxes);
    }
}

}  // namespace
