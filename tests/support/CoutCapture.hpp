/*
 * Swaps the buffer behind std::cout for a string stream's and puts the old one back on
 * destruction, so a test can read what was printed.
 */
#ifndef BLOCKHOP_COUT_CAPTURE_HPP
#define BLOCKHOP_COUT_CAPTURE_HPP

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

// Collects what is written to std::cout while it lives.
class CoutCapture {
public:
    CoutCapture() : previous(std::cout.rdbuf(captured.rdbuf())) {}
    ~CoutCapture() {
        std::cout.rdbuf(previous);
    }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string text() const {
        return captured.str();
    }

private:
    // Must stay declared before previous, whose initialiser already uses this stream's buffer.
    std::ostringstream captured;
    std::streambuf* previous;
};

#endif
