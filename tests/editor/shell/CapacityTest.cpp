// The refusal of a full fixed-size table: room is granted silently, a full
// table is refused with a stop box naming the table and its limit.
#include "shell/Capacity.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

namespace {

struct CapacityCase {
    int used, adding, capacity;
    bool room;
};

const CapacityCase kCases[] = {
    {0, 1, 50, true},    // empty
    {49, 1, 50, true},   // the last place
    {40, 10, 50, true},  // fills it exactly
    {50, 1, 50, false},  // full
    {48, 3, 50, false},  // a batch that does not fit
    {50, 0, 50, true},   // adding nothing always fits
};

TEST(CapacityTest, GrantsRoomSilentlyAndRefusesWithAStopBox)
{
    for (const auto& c : kCases) {
        ScriptedResponder responder;  // a box that is not expected fails the test
        if (!c.room)
            responder.ExpectMessageBox("«Автономные объекты»", IDOK, MB_ICONSTOP);
        EXPECT_EQ(CheckCapacity(c.used, c.adding, c.capacity, "Автономные объекты"), c.room)
            << c.used << " + " << c.adding << " of " << c.capacity;
    }
}

TEST(CapacityTest, RefusalNamesTheTableAndItsLimit)
{
    ScriptedResponder responder;
    responder.ExpectMessageBox("", IDOK, MB_ICONSTOP);

    EXPECT_FALSE(CheckCapacity(1000, 1, 1000, "Точки привязки"));

    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Нельзя добавить: таблица «Точки привязки» заполнена (не более 1000).");
}

TEST(CapacityTest, HugeBatchDoesNotOverflowIntoRoom)
{
    ScriptedResponder responder;
    responder.ExpectMessageBox("", IDOK, MB_ICONSTOP);
    EXPECT_FALSE(CheckCapacity(10, 2147483647, 64999, "Точки чертежа"));
}

}  // namespace
