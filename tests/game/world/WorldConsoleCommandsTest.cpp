/*
 * Runs the streaming command on a console while a block of known size is held, and checks the
 * reported memory against it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/console/Console.h"
#include "game/support/GameFixture.h"
#include "game/world/WorldConsoleCommands.h"

namespace {

class WorldConsoleTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game::registerWorldCommands(console);
    }
    engine::Console console;
};

TEST_F(WorldConsoleTest, StreamingReportsTheResidentMemoryNowAndItsPeak) {
    load("Menu");
    step();
    // Memory that stays touched while the report is read: the peak cannot be below it.
    std::vector<char> held(32u << 20, 1);
    const auto reply = console.run("streaming");
    ASSERT_TRUE(reply && reply->ok);
    const long now = reply->value.at("residentKiB").get<long>();
    const long peak = reply->value.at("peakResidentKiB").get<long>();
    // 32 << 20 bytes are 32 << 10 = 32768 KiB, and every byte has been written.
    EXPECT_GE(now, 32L << 10);
    EXPECT_GE(peak, now);
    // Reading the block after the report keeps it in use until then.
    EXPECT_EQ(held[held.size() / 2], 1);
}

} // namespace
