// A question answered at the real box, as a user answers it, whatever
// responder the test has in use.
#pragma once

#include "platform/Responder.h"
#include "platform/qt/testing/ModalDriver.h"

#include <gtest/gtest.h>

// `open` brings the box; `button` is pressed on it once it shows, after
// `meanwhile`, what the user does with the box up before answering it.
template <class Open, class Meanwhile = void (*)()>
void AnswerAtTheRealBox(const char* button, Open open, Meanwhile meanwhile = [] {})
{
    platform::ModalResponder* previous = platform::GetModalResponder();
    platform::SetModalResponder(nullptr);
    {
        platform::test::ModalDriver driver;
        driver.PressButton(button);
        driver.WaitFor([&] {
            meanwhile();
            return true;
        });
        open();
        EXPECT_TRUE(driver.Acted()) << "no box to answer " << button;
        EXPECT_TRUE(driver.Succeeded()) << "no button " << button;
    }
    platform::SetModalResponder(previous);
}
