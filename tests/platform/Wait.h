// Waiting on a condition in GoogleTest: QTRY_* report to QTest's own result, which
// a GoogleTest run never reads, so these wrap QTest::qWaitFor in gtest checks.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#define WAIT_UNTIL(condition) \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 5000)) << #condition

#define ASSERT_WAIT_UNTIL(condition) \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 5000)) << #condition
