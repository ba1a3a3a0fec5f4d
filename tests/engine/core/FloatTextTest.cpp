/*
 * Runs eng::floatFromChars and std::from_chars over the same texts, as double and then as float,
 * and compares error code, stopping point and value. The standard library's answer is the
 * expectation, so a new case needs only its text.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The desktop's standard library has the real from_chars: ours must read exactly what it
// reads, stop where it stops and fail where it fails.
class FloatTextMatchesFromChars : public ::testing::TestWithParam<const char*> {};

TEST_P(FloatTextMatchesFromChars, ForDoublesAndFloats) {
    const std::string text = GetParam();
    const char* first = text.data();
    const char* last = first + text.size();

    // Both start at -7, which no listed text spells, so a failed parse such as "abc" must also
    // leave the same value behind.
    double want = -7.0, got = -7.0;
    const auto a = std::from_chars(first, last, want);
    const auto b = eng::floatFromChars(first, last, got);
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
    if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << text;
    else
        EXPECT_EQ(want, got) << text;

    // Floats need their own pass: "3.4e39" fits a double but is past the largest float, about
    // 3.4e38.
    float wantF = -7.0f, gotF = -7.0f;
    const auto c = std::from_chars(first, last, wantF);
    const auto d = eng::floatFromChars(first, last, gotF);
    EXPECT_EQ(c.ec, d.ec) << text;
    EXPECT_EQ(c.ptr - first, d.ptr - first) << text;
    if (!std::isnan(wantF)) {
        EXPECT_EQ(wantF, gotF) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FloatTextMatchesFromChars,
                         ::testing::Values("0", "3", "-2.5", "0.1", ".5", "1e3", "2.5E-3", "1e",
                                           "7x", "1.5.2", "inf", "-infinity", "nan", "", "-", "+3",
                                           " 3", "0x10", "-0x1p3", "abc", "1e400", "1e-400",
                                           "3.4e39", "123456789.123456789"));

} // namespace
