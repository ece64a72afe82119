// Narrows the calling thread to the first processor it may use, for as long
// as the object lives, so that a test can compare work on one processor with
// work on all of them.
#pragma once

#include <gtest/gtest.h>

#include <sched.h>

class OnOneProcessor {
public:
    OnOneProcessor()
    {
        EXPECT_EQ(sched_getaffinity(0, sizeof m_Whole, &m_Whole), 0);
        int first = 0;
        while (!CPU_ISSET(first, &m_Whole))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        EXPECT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    }
    ~OnOneProcessor() { EXPECT_EQ(sched_setaffinity(0, sizeof m_Whole, &m_Whole), 0); }
    OnOneProcessor(const OnOneProcessor&) = delete;
    OnOneProcessor& operator=(const OnOneProcessor&) = delete;

    // The processors the thread may use once the object is gone.
    int WholeCount() const { return CPU_COUNT(&m_Whole); }

private:
    cpu_set_t m_Whole;
};
