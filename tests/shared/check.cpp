// SPDX-License-Identifier: MIT
#include "check.h"

#include <cstdio>
#include <exception>

namespace check {
namespace {

// Names of the live check::Row objects, outermost first; each failure lists all of them.
std::vector<std::string> rows;
// Never reset; runAll compares it before and after each case.
int failures = 0;

} // namespace

Row::Row(std::string name)
{
    rows.push_back(std::move(name));
}

Row::~Row()
{
    // Rows die in reverse order of construction, so the last name is this row's own.
    rows.pop_back();
}

void fail(const char *file, int line, const std::string &what)
{
    ++failures;
    std::string where;
    for (const std::string &row : rows)
        where += " [" + row + "]";
    std::printf("  FAIL%s %s:%d: %s\n", where.c_str(), file, line, what.c_str());
}

int runAll(const std::vector<Case> &cases)
{
    int failedCases = 0;
    for (const Case &test : cases) {
        const int before = failures;
        try {
            test.run();
        } catch (const std::exception &error) {
            // An exception ends the case as one failure, and later cases still run.
            fail(__FILE__, __LINE__, std::string("uncaught exception: ") + error.what());
        }
        // Failures going from 3 to 5 count this case as failed once.
        const bool passed = failures == before;
        failedCases += passed ? 0 : 1;
        std::printf("%s %.*s\n", passed ? "PASS" : "FAIL", int(test.name.size()), test.name.data());
    }
    std::printf("%d of %d cases passed\n", int(cases.size()) - failedCases, int(cases.size()));
    std::fflush(stdout);
    return failedCases == 0 ? 0 : 1;
}

} // namespace check
