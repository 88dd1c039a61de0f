// SPDX-License-Identifier: MIT
#pragma once

// Checks for the plain C++ tests that every toolchain builds and runs (natively, under Wine and
// in a WebAssembly runtime), where no test framework is at hand. A failed check says where it
// is, in which case and table row, and what it saw; the run goes on to find the other failures,
// and the program's exit status says whether every check passed.

#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace check {

struct Case {
    std::string_view name;
    void (*run)();
};

// Runs every case and prints one line for each; returns 0 if every check passed, else 1.
int runAll(const std::vector<Case> &cases);

// While it lives, failed checks name this row of a table.
class Row {
public:
    explicit Row(std::string name);
    Row(const Row &) = delete;
    Row &operator=(const Row &) = delete;
    ~Row();
};

void fail(const char *file, int line, const std::string &what);

// Writes a value as a failed check shows it: through its own operator<< where it has one, else
// element by element.
template <class T> void print(std::ostream &out, const T &value)
{
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        out << '"' << value << '"';
    } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t>) {
        out << int(value);
    } else if constexpr (requires { out << value; }) {
        out << value;
    } else if constexpr (requires { value.begin() != value.end(); }) {
        out << '{';
        const char *separator = "";
        for (const auto &element : value) {
            out << separator;
            print(out, element);
            separator = ", ";
        }
        out << '}';
    } else if constexpr (requires { value.first, value.second; }) {
        out << '(';
        print(out, value.first);
        out << ", ";
        print(out, value.second);
        out << ')';
    } else {
        out << "(a value with no printed form)";
    }
}

template <class T> std::string shown(const T &value)
{
    std::ostringstream out;
    print(out, value);
    return out.str();
}

template <class Actual, class Expected>
void equal(const Actual &actual, const Expected &expected, const char *what, const char *file,
           int line)
{
    if (!(actual == expected))
        fail(file, line,
             std::string(what) + ": got " + shown(actual) + ", expected " + shown(expected));
}

inline void near(double actual, double expected, double tolerance, const char *what,
                 const char *file, int line)
{
    if (!(std::abs(actual - expected) <= tolerance))
        fail(file, line,
             std::string(what) + ": got " + shown(actual) + ", expected " + shown(expected) +
                 " within " + shown(tolerance));
}

} // namespace check

#define CHECK(condition)                                                                           \
    ((condition) ? void() : ::check::fail(__FILE__, __LINE__, "CHECK(" #condition ")"))
#define CHECK_EQ(actual, expected)                                                                 \
    ::check::equal((actual), (expected), #actual " == " #expected, __FILE__, __LINE__)
#define CHECK_NEAR(actual, expected, tolerance)                                                    \
    ::check::near((actual), (expected), (tolerance), #actual " near " #expected, __FILE__, __LINE__)
#define CHECK_THROWS(Exception, expression)                                                        \
    do {                                                                                           \
        bool thrown = false;                                                                       \
        try {                                                                                      \
            (void)(expression);                                                                    \
        } catch (const Exception &) {                                                              \
            thrown = true;                                                                         \
        }                                                                                          \
        if (!thrown)                                                                               \
            ::check::fail(__FILE__, __LINE__, #expression " throws no " #Exception);               \
    } while (false)
