#ifndef BLOCKHOP_NAMED_CASE_HPP
#define BLOCKHOP_NAMED_CASE_HPP

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// A row of a table of test cases, known by its name: the name is the test's
// and shows in its failure reports. A table's row derives from it and lists
// the name first, {"Name", the rest...}.
struct NamedCase {
    const char* name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedCase& c) {
    return out << c.name;
}

// A test name made of the text of what a case prints as, every character that
// a test name cannot hold becoming an underscore: "char A repeat" gives
// "char_A_repeat". INSTANTIATE_TEST_SUITE_P's last argument.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        std::string name = testing::PrintToString(info.param);
        std::replace_if(
            name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
        return name;
    }
};

#endif
