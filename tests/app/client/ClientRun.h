#pragma once
// Runs the built client in a fresh temporary folder, as the snapshot tests do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "support/TestFiles.h"

namespace clienttest {

struct ClientRun {
    explicit ClientRun(const std::string& name)
        : dir(std::filesystem::temp_directory_path() /
              (name + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        std::filesystem::create_directories(dir);
    }
    ~ClientRun() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The client's exit status (as std::system gives it) for these arguments, its output
    // going to the named file in the folder.
    int Run(const std::string& arguments, const std::string& output = "out.txt") const {
        std::string command = "cd '" + dir.string() + "' && timeout 60 '" + std::string(HOST_BINARY_DIR) + "/bin/client' " +
                              arguments + " > " + output + " 2>&1";
        return std::system(command.c_str());
    }
    std::filesystem::path dir;
};

} // namespace clienttest
