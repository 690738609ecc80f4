/*
 * Checks what askSoftwareRendererForNoThreads leaves in LP_NUM_THREADS when the variable starts
 * out unset, set to a count or set to an empty string. Each case brings the variable to its
 * starting state, makes the call and compares what is read back.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "NamedCase.hpp"
#include "SoftwareRenderer.hpp"

namespace {

struct RendererThreads : NamedCase {
    std::optional<std::string> usersSetting;
    std::string setting;
};

// Puts the variable as the test found it back afterwards.
class SoftwareRenderer : public testing::TestWithParam<RendererThreads> {
protected:
    void SetUp() override {
        found = current();
    }

    void TearDown() override {
        set(found);
    }

    static std::optional<std::string> current() {
        const char* value = std::getenv(variable);
        // Copied into a string because a later setenv or unsetenv may invalidate the pointer from
        // getenv. An empty optional keeps "not set" apart from "set to nothing", which the last
        // case relies on.
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    static void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(variable, value->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }

    static constexpr const char* variable = "LP_NUM_THREADS";

private:
    std::optional<std::string> found;
};

TEST_P(SoftwareRenderer, IsAskedForNoThreadsUnlessTheUserHasSetThem) {
    set(GetParam().usersSetting);

    askSoftwareRendererForNoThreads();

    EXPECT_EQ(current(), GetParam().setting);
}

INSTANTIATE_TEST_SUITE_P(Threads, SoftwareRenderer,
                         testing::Values(RendererThreads{"UnsetDrawsOnTheCallingThread",
                                                         std::nullopt, "0"},
                                         RendererThreads{"UsersCountIsKept", "3", "3"},
                                         RendererThreads{"UsersEmptySettingIsKept", "", ""}),
                         CaseName{});

}  // namespace
