#include <iostream>
#include <sstream>
#include <streambuf>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <gtest/gtest.h>

namespace {

// Colours and drawing need the library system, though not a display: the
// drawing tests paint onto memory bitmaps.
class AllegroEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        ASSERT_TRUE(al_init_primitives_addon());
    }
    void TearDown() override {
        al_shutdown_primitives_addon();
        al_uninstall_system();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Every actor announces its construction; keep that out of the test report.
    std::ostringstream discarded;
    std::streambuf* const console = std::cout.rdbuf(discarded.rdbuf());
    testing::AddGlobalTestEnvironment(new AllegroEnvironment);
    const int result = RUN_ALL_TESTS();
    std::cout.rdbuf(console);
    return result;
}
