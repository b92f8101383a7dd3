// Start-up runs as the program wires it: the managers above it hooked into its moments.
#include <gtest/gtest.h>

#include "app/startup/HostStartup.h"

namespace {

class StartupWiring : public ::testing::Environment {
public:
    void SetUp() override { HostStartup::Install(); }
};

const auto* const wiring = ::testing::AddGlobalTestEnvironment(new StartupWiring);

} // namespace
