#ifndef BLOCKHOP_CAPTURED_OUTPUT_HPP
#define BLOCKHOP_CAPTURED_OUTPUT_HPP

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

// The standard output of a death test's child, which the parent reads back
// once the child has ended: the child of EXPECT_EXIT sends its standard output
// to a file of this process's own, made before the child starts and removed
// with this object.
class CapturedOutput {
public:
    CapturedOutput()
        : path(testing::TempDir() + "blockhop_" + std::to_string(getpid()) + "_" +
               std::to_string(++made) + ".out") {}
    ~CapturedOutput() {
        std::remove(path.c_str());
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // In the child, before it writes.
    void capture() const {
        ASSERT_NE(std::freopen(path.c_str(), "w", stdout), nullptr);
    }

    // In the parent, after the child has ended.
    std::string text() const {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

private:
    static inline int made = 0;
    std::string path;
};

#endif
