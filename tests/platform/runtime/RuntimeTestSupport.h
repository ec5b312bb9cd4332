#pragma once
// Helpers for the runtime tests: expecting a numbered error.
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/Printers.h"

#include <gtest/gtest.h>

// Runs the statement and expects an rt::Error with the given number.
#define EXPECT_RT_ERROR(statement, expectedNumber)                                        \
    do {                                                                                   \
        try {                                                                              \
            (void)(statement);                                                             \
            ADD_FAILURE() << #statement << " raised nothing, expected error " << (expectedNumber); \
        } catch (const rt::Error& e) {                                                     \
            EXPECT_EQ(e.number(), (expectedNumber)) << #statement;                         \
        }                                                                                  \
    } while (false)
