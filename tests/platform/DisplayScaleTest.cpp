/*
 * Tests how large a window createScaledDisplay opens for a 640 x 480 picture, and what each frame
 * then asks of Allegro. A test first sets what the scale is read from, the fake server's resource
 * string and an environment variable, and may make the fakes refuse connections, pictures or
 * windows; only then does it create the window. The results are read back as the texts the fakes
 * recorded, in call order, so expectations compare whole strings. The fixture resets that shared
 * record before each test and puts the environment back after it.
 */
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "DisplayScale.hpp"
#include "NamedCase.hpp"
#include "PlatformFakes.hpp"

namespace {

// The game's window made as the shell makes it, for a 640 x 480 picture, and
// let go of again. BLOCKHOP_SCALE is unset for the test and put back as the
// test found it afterwards.
class ScaledDisplay : public testing::Test {
protected:
    void SetUp() override {
        fake::reset();
        found = setting();
        unsetenv(variable);
    }

    // Scaled frames are stopped while the window still exists. The window is null where creation
    // failed, and then there is nothing to destroy.
    void TearDown() override {
        stopScaledFrames();
        if (window != nullptr) {
            al_destroy_display(window);
        }
        put(found);
    }

    void createWindow() {
        window = createScaledDisplay(640, 480);
    }

    // What a frame asks of Allegro beyond the world's own drawing.
    static fake::Calls frameCalls() {
        // Clearing first drops the calls recorded while the window was made, so an empty result
        // means that the frame itself asked for nothing.
        fake::clearCalls();
        startScaledFrame();
        finishScaledFrame();
        return fake::calls();
    }

    // An unset variable gives nullopt, distinct from one set to an empty string, so put() can
    // restore either. The text is copied because a later setenv or unsetenv may invalidate the
    // pointer from getenv.
    static std::optional<std::string> setting() {
        const char* value = std::getenv(variable);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    static void put(const std::optional<std::string>& value) {
        if (value) {
            setenv(variable, value->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }

    static constexpr const char* variable = "BLOCKHOP_SCALE";

    ALLEGRO_DISPLAY* window = nullptr;

private:
    std::optional<std::string> found;
};

// The resources as GNOME's settings daemon leaves them, with Xft.dpi of DPI.
std::string gnomeResources(const std::string& dpi) {
    return "Xft.antialias:\t1\nXft.dpi:\t" + dpi + "\nXft.hinting:\t1\nXft.rgba:\trgb\n";
}

// With no resources the fake server is left as reset; with no setting the variable stays unset.
// The window is the exact text recorded for its creation.
struct ScaleCase : NamedCase {
    std::optional<std::string> resources;
    std::optional<std::string> setting;
    const char* window;
};

// ScaledDisplay is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DisplayScaleRead : public ScaledDisplay, public testing::WithParamInterface<ScaleCase> {};

TEST_P(DisplayScaleRead, SizesTheWindow) {
    const ScaleCase& c = GetParam();
    if (c.resources) {
        fake::putRootResources(*c.resources);
    }
    put(c.setting);

    createWindow();

    ASSERT_NE(window, nullptr);
    const fake::Calls& calls = fake::calls();
    // Searched from the end, since a failed attempt at a larger scale can be followed by another:
    // the last creation is the window that stands. rfind from position 0 matches only a call that
    // starts with this text.
    const auto made = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
        return call.rfind("al_create_display(", 0) == 0;
    });
    ASSERT_NE(made, calls.rend()) << "no window was asked for";
    EXPECT_EQ(*made, c.window);
    // Equal counts also hold when both are zero, so no case requires that a connection was opened.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "XOpenDisplay"),
              std::count(calls.begin(), calls.end(), "XCloseDisplay(watching)"))
        << "the connection that read the resources was left open";
}

// The scale is the dpi over 96, rounded down: 191 gives 1, 192 and 287 give 2, 288 gives 3. A dpi
// that is no usable number gives 1. A setting of plain digits wins over the dpi, while an ignored
// one falls back to it, so "0" at 192 dpi still gives 1280 x 960. A setting of 52 would need a
// window 33280 pixels wide and is ignored.
INSTANTIATE_TEST_SUITE_P(
    DpiAndSetting, DisplayScaleRead,
    testing::Values(
        ScaleCase{"Dpi96", gnomeResources("96"), std::nullopt, "al_create_display(640, 480)"},
        ScaleCase{"Dpi191", gnomeResources("191"), std::nullopt, "al_create_display(640, 480)"},
        ScaleCase{"Dpi192", gnomeResources("192"), std::nullopt, "al_create_display(1280, 960)"},
        ScaleCase{"Dpi287", gnomeResources("287"), std::nullopt, "al_create_display(1280, 960)"},
        ScaleCase{"Dpi288", gnomeResources("288"), std::nullopt, "al_create_display(1920, 1440)"},
        ScaleCase{"DpiWithAFraction", gnomeResources("192.5"), std::nullopt,
                  "al_create_display(1280, 960)"},
        ScaleCase{"DpiForEveryProgram", "*dpi:\t192\n", std::nullopt,
                  "al_create_display(1280, 960)"},
        ScaleCase{"NoDpiAmongTheResources", "Xcursor.size:\t48\n", std::nullopt,
                  "al_create_display(640, 480)"},
        ScaleCase{"NoResources", std::nullopt, std::nullopt, "al_create_display(640, 480)"},
        ScaleCase{"DpiAWord", gnomeResources("high"), std::nullopt, "al_create_display(640, 480)"},
        ScaleCase{"DpiWithAUnit", gnomeResources("192dpi"), std::nullopt,
                  "al_create_display(640, 480)"},
        ScaleCase{"DpiNegative", gnomeResources("-192"), std::nullopt,
                  "al_create_display(640, 480)"},
        ScaleCase{"DpiBeyondAnyWindow", gnomeResources("1e300"), std::nullopt,
                  "al_create_display(640, 480)"},
        ScaleCase{"SetToOneOnA192DpiDisplay", gnomeResources("192"), "1",
                  "al_create_display(640, 480)"},
        ScaleCase{"SetToTwoWithNoDpi", std::nullopt, "2", "al_create_display(1280, 960)"},
        ScaleCase{"SetToThreeOnA192DpiDisplay", gnomeResources("192"), "3",
                  "al_create_display(1920, 1440)"},
        ScaleCase{"SetToZeroIsIgnored", gnomeResources("192"), "0", "al_create_display(1280, 960)"},
        ScaleCase{"SetToAWordIsIgnored", gnomeResources("192"), "two",
                  "al_create_display(1280, 960)"},
        ScaleCase{"SetEmptyIsIgnored", gnomeResources("192"), "", "al_create_display(1280, 960)"},
        ScaleCase{"SetToAFractionIsIgnored", std::nullopt, "1.5", "al_create_display(640, 480)"},
        ScaleCase{"SetSignedIsIgnored", std::nullopt, "+2", "al_create_display(640, 480)"},
        ScaleCase{"SetBeyondAnyWindowIsIgnored", std::nullopt, "52",
                  "al_create_display(640, 480)"}),
    CaseName{});

TEST_F(ScaledDisplay, WithNoServerToAskTheScaleIsOne) {
    fake::refuseConnections();

    createWindow();

    // No XCloseDisplay is expected, because the refused connection gave nothing to close.
    EXPECT_EQ(fake::calls(), (fake::Calls{"XOpenDisplay", "al_create_display(640, 480)"}));
}

// At scale 1 nothing changes: the world draws straight into the window.
TEST_F(ScaledDisplay, AtScaleOneTheFramesAreDrawnStraightIntoTheWindow) {
    fake::putRootResources(gnomeResources("96"));
    createWindow();

    EXPECT_EQ(std::count(fake::calls().begin(), fake::calls().end(),
                         "al_create_bitmap(640, 480, video, nearest)"),
              0);
    EXPECT_TRUE(frameCalls().empty());
}

// The picture is sampled nearest, so that each pixel becomes a sharp square;
// the icons made after it get the bitmap flags they had before.
TEST_F(ScaledDisplay, AtScaleTwoTheWorldDrawsIntoAPictureDrawnWholeAndSharpIntoTheWindow) {
    fake::putRootResources(gnomeResources("192"));
    // Both flags are the opposite of what the picture needs: had creation left them in force, the
    // bitmap would be recorded as "memory, linear" and the count below would be 0.
    const int flagsBefore = ALLEGRO_MEMORY_BITMAP | ALLEGRO_MAG_LINEAR;
    al_set_new_bitmap_flags(flagsBefore);

    createWindow();

    EXPECT_EQ(std::count(fake::calls().begin(), fake::calls().end(),
                         "al_create_bitmap(640, 480, video, nearest)"),
              1);
    EXPECT_EQ(al_get_new_bitmap_flags(), flagsBefore);
    // The order matters: a bitmap is drawn into the current target, so the window must become the
    // target before the picture is drawn to it, at twice 640 x 480.
    EXPECT_EQ(
        frameCalls(),
        (fake::Calls{"al_set_target_bitmap(the picture)", "al_set_target_backbuffer(the window)",
                     "al_draw_scaled_bitmap(the picture, 0 0 640x480 to 0 0 1280x960, flags 0)"}));
}

// Memory for the picture runs out: the window is made again at scale 1, and
// the sanitized build finds any picture or window left undestroyed.
TEST_F(ScaledDisplay, WithNoPictureTheWindowIsMadeAtScaleOne) {
    fake::putRootResources(gnomeResources("192"));
    fake::refusePictures();

    createWindow();

    ASSERT_TRUE(fake::isLiveDisplay(window));
    // The full list also fixes the order: the connection is closed before any window is made, and
    // the large window is destroyed before the small one is asked for.
    EXPECT_EQ(fake::calls(), (fake::Calls{"XOpenDisplay", "XCloseDisplay(watching)",
                                          "al_create_display(1280, 960)",
                                          "al_create_bitmap(640, 480, video, nearest)",
                                          "al_destroy_display", "al_create_display(640, 480)"}));
    EXPECT_TRUE(frameCalls().empty());
}

TEST_F(ScaledDisplay, AWindowTooLargeForTheDriverIsMadeAtScaleOne) {
    fake::putRootResources(gnomeResources("192"));
    // The limit lies between the two widths, so 1280 is refused and 640 still succeeds.
    fake::refuseDisplaysWiderThan(1000);

    createWindow();

    ASSERT_TRUE(fake::isLiveDisplay(window));
    EXPECT_EQ(fake::calls().back(), "al_create_display(640, 480)");
    EXPECT_TRUE(frameCalls().empty());
}

TEST_F(ScaledDisplay, NoWindowAtAnyScaleIsNoWindow) {
    fake::putRootResources(gnomeResources("192"));
    fake::failAt(fake::StartupStep::Display);

    createWindow();

    EXPECT_EQ(window, nullptr);
    // Starting and finishing a frame must be harmless even with no window.
    EXPECT_TRUE(frameCalls().empty());
}

}  // namespace
