#pragma once

// A check that must hold within a memory budget, run in a child process.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>

#include "tests/support/AddressSpace.h"

// Expects check() to return 0 in a child whose address space is limited to what it holds plus
// 200 MB. The address sanitizer reserves address space that no limit can follow: under it the
// check runs here, and its outcome is still that of the text.
inline void ExpectZeroInLittleMemory(const std::function<int()>& check) {
#ifdef __SANITIZE_ADDRESS__
    EXPECT_EQ(check(), 0);
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LimitAddressSpaceToHeldPlus(std::size_t{200} << 20);
            std::exit(check());
        },
        testing::ExitedWithCode(0), "");
#endif
}
