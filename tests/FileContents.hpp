#ifndef BLOCKHOP_FILE_CONTENTS_HPP
#define BLOCKHOP_FILE_CONTENTS_HPP

#include <fstream>
#include <sstream>
#include <string>

// What a death test's child wrote to the file its standard output went to.
inline std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

#endif
