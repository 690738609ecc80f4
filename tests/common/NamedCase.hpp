#ifndef BLOCKHOP_NAMED_CASE_HPP
#define BLOCKHOP_NAMED_CASE_HPP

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

// A test name made of the text of what a case prints as, each run of
// characters that a test name cannot hold becoming one underscore: "char A
// repeat" gives "char_A_repeat", "player at 100, 168" "player_at_100_168".
// INSTANTIATE_TEST_SUITE_P's last argument.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (const unsigned char c : testing::PrintToString(info.param)) {
            if (std::isalnum(c) != 0) {
                name += static_cast<char>(c);
            } else if (name.empty() || name.back() != '_') {
                name += '_';
            }
        }
        return name;
    }
};

#endif
