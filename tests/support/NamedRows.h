#pragma once

// A row of a table of cases shows by its name: in the names gtest gives the cases of a
// parameterised test, in --gtest_list_tests and in failure messages. Any row type with a
// `name` member that prints to a stream gets this PrintTo; a type that prints otherwise
// declares its own, which gtest prefers.
//
// The template lives in the unnamed namespace of the file that includes this header, which
// is where the files keep their row types: gtest finds it there by argument-dependent
// lookup.

#include <ostream>

namespace {

template<typename Row>
requires requires(const Row &row, std::ostream &out)
{
    out << row.name;
}
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

} // namespace
