// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// What the tables of the parameterised tests share. A row derives from
// table::Row, whose label names the test that the row becomes
// (table::byLabel, the last argument of INSTANTIATE_TEST_SUITE_P) and is
// what GoogleTest prints for the row when one fails.

#ifndef GREETING_TESTS_TABLE_H
#define GREETING_TESTS_TABLE_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace table {

struct Row {
    const char *label;
};

// GoogleTest finds this for every row type, through its base.
inline std::ostream &operator<<(std::ostream &os, const Row &row)
{
    return os << row.label;
}

inline constexpr auto byLabel = [](const auto &info) { return std::string(info.param.label); };

} // namespace table

#endif
